#pragma once
// The settings a layout may give one class, declared once per class, name -> setter. A class's
// table chains to its base class's table. The layout loader only ever goes through these tables.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "vcl/LayoutValue.h"

namespace vcl {

class TComponent;
class LoadContext;

using PropertySetter = std::function<void(TComponent&, const LayoutValue&, LoadContext&)>;

class PropertyTable {
 public:
  using Entry = std::pair<std::string_view, PropertySetter>;

  PropertyTable(const PropertyTable* base, std::initializer_list<Entry> entries)
      : base_(base), setters_(entries.begin(), entries.end()) {}

  [[nodiscard]] const PropertySetter* Find(std::string_view name) const {
    for (const PropertyTable* table = this; table != nullptr; table = table->base_) {
      if (const auto found = table->setters_.find(name); found != table->setters_.end()) {
        return &found->second;
      }
    }
    return nullptr;
  }

  // An entry whose setter takes the component as its own class T.
  template <class T, class Set>
  static Entry Property(std::string_view name, Set set) {
    return {name, [set](TComponent& component, const LayoutValue& value, LoadContext& context) {
              set(static_cast<T&>(component), value, context);
            }};
  }

 private:
  const PropertyTable* base_;
  std::map<std::string_view, PropertySetter, std::less<>> setters_;
};

}  // namespace vcl
