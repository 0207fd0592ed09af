#pragma once
// The classes a layout can create, by their names: "TPanel" -> a new TPanel owned by the form.
//
//   static const auto classes = ClassRegistry::Of<TLabel, TPanel>();

#include <map>
#include <string_view>

#include "vcl/TComponent.h"

namespace vcl {

class ClassRegistry {
 public:
  template <class... Classes>
  static ClassRegistry Of() {
    ClassRegistry registry;
    (registry.factories_.emplace(Classes::StaticClassName, &Make<Classes>), ...);
    return registry;
  }

  // A component of the named class, owned by `owner`; nullptr when no such class is known.
  TComponent* Create(std::string_view className, TComponent& owner) const {
    const auto found = factories_.find(className);
    return found == factories_.end() ? nullptr : found->second(owner);
  }

 private:
  using Factory = TComponent* (*)(TComponent& owner);

  template <class T>
  static TComponent* Make(TComponent& owner) {
    return TComponent::CreateOwned<T>(owner);
  }

  std::map<std::string_view, Factory, std::less<>> factories_;
};

}  // namespace vcl
