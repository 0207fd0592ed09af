#pragma once
// Classes the layout can create, by name: "TPanel" -> a new TPanel owned by the form.

#include <string_view>

namespace vcl {

class TComponent;

// Creates a component of the named class, owned by `owner`; nullptr when no such class exists.
TComponent* CreateComponentByClassName(std::string_view className, TComponent& owner);

}  // namespace vcl
