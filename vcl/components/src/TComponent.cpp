/*
 * Holds what an owner owns in insertion order, finds it by index or name, and destroys it last in,
 * first out, or singly on request.
 */
#include "vcl/TComponent.h"

#include <algorithm>

#include "vcl/Exception.h"
#include "vcl/PropertyTable.h"

namespace vcl {

TComponent::~TComponent() {
  DestroyComponents();
}

// A negative index becomes a huge unsigned one, so at() throws std::out_of_range for it as for one
// past the end.
TComponent* TComponent::Components(int index) const {
  return components_.at(static_cast<std::size_t>(index)).get();
}

// Searches direct possessions only, not what those own in turn; if names repeat, the first
// inserted wins.
TComponent* TComponent::FindComponent(std::string_view name) const {
  for (const auto& component : components_) {
    if (component->Name() == name) {
      return component.get();
    }
  }
  return nullptr;
}

void TComponent::InsertChild(TComponent& child) {
  throw Exception("a " + std::string(ClassName()) + " cannot hold a " +
                  std::string(child.ClassName()));
}

const PropertyTable& TComponent::Properties() const {
  static const PropertyTable table(nullptr, {});
  return table;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    // Take it out first, so that nothing reaches a half-destroyed component through the list.
    auto last = std::move(components_.back());
    components_.pop_back();
    last.reset();
  }
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  components_.push_back(std::move(component));
}

// A pointer that is not in the list is ignored.
void TComponent::RemoveAndDestroy(TComponent* component) {
  const auto found =
      std::find_if(components_.begin(), components_.end(),
                   [component](const auto& owned) { return owned.get() == component; });
  if (found != components_.end()) {
    auto owned = std::move(*found);
    components_.erase(found);
    owned.reset();
  }
}

}  // namespace vcl
