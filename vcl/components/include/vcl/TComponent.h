#pragma once
// Ownership: every component has an owner (the application for a form, the form for everything in
// its layout) that destroys what it owns, last created first. Components are named; the layout
// loader sets their properties through each class's property table.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/TObject.h"

namespace vcl {

class PropertyTable;

class TComponent : public TObject {
  VCL_CLASS(TComponent)

 public:
  explicit TComponent(TComponent* Owner) : owner_(Owner) {}
  ~TComponent() override;

  // Creates a component of class T owned by `owner`; the owner destroys it.
  template <class T>
  static T* CreateOwned(TComponent& owner) {
    auto component = std::make_unique<T>(&owner);
    T* raw = component.get();
    owner.InsertComponent(std::move(component));
    return raw;
  }

  [[nodiscard]] TComponent* Owner() const { return owner_; }
  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  [[nodiscard]] int ComponentCount() const { return static_cast<int>(components_.size()); }
  [[nodiscard]] TComponent* Components(int index) const;
  [[nodiscard]] TComponent* FindComponent(std::string_view name) const;

  // Takes `child`, a nested object of the layout, in: a control onto a form, an item into a menu.
  // A class that holds no nested objects refuses.
  virtual void InsertChild(TComponent& child);

  // Every setting of the layout has been read.
  virtual void Loaded() {}

  // The settings the layout may give a component of this class.
  [[nodiscard]] virtual const PropertyTable& Properties() const;

 protected:
  // Destroys every owned component now; a window calls it before its own native window goes.
  void DestroyComponents();
  void InsertComponent(std::unique_ptr<TComponent> component);
  // Takes an owned component out and destroys it.
  void RemoveAndDestroy(TComponent* component);

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace vcl
