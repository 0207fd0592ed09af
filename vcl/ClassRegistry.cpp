/*
 * Creates a component from its class name by looking the name up in a fixed table of factories,
 * all instantiations of one template with a common signature.
 */
#include "vcl/ClassRegistry.h"

#include <map>

#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TLabel.h"
#include "vcl/TMainMenu.h"
#include "vcl/TMenuItem.h"
#include "vcl/TPanel.h"

namespace vcl {
namespace {

using Factory = TComponent* (*)(TComponent& owner);

template <class T>
TComponent* Make(TComponent& owner) {
  return TComponent::CreateOwned<T>(owner);
}

}  // namespace

TComponent* CreateComponentByClassName(std::string_view className, TComponent& owner) {
  static const std::map<std::string_view, Factory, std::less<>> classes = {
      {"TLabel", &Make<TLabel>}, {"TEdit", &Make<TEdit>},         {"TButton", &Make<TButton>},
      {"TPanel", &Make<TPanel>}, {"TMainMenu", &Make<TMainMenu>}, {"TMenuItem", &Make<TMenuItem>},
  };
  // Matching is exact and case-sensitive: "TEdit" calls Make<TEdit>, while "tedit" creates nothing
  // and returns null.
  const auto found = classes.find(className);
  return found == classes.end() ? nullptr : found->second(owner);
}

}  // namespace vcl
