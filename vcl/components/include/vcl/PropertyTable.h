#pragma once
// The settings a layout may give one class, declared once per class, one line each:
//
//   Property("Caption", &TLabel::Caption, &TLabel::SetCaption),
//   Property("Left", &TControl::Left, &TControl::SetLeft, IntRange{-32767, 32767}),
//
// The value's type comes from the setter; how it is read and written back comes from its type.
// A class's table chains to its base class's. The layout loader only ever goes through these
// tables, and an unknown name is an error there.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "vcl/LayoutConvert.h"
#include "vcl/LoadContext.h"
#include "vcl/TComponent.h"
#include "vcl/TNotifyEvent.h"

namespace vcl {

struct PropertyEntry {
  std::string_view Name;
  std::function<void(TComponent&, const LayoutValue&, LoadContext&)> Set;
  // The current value, as layout text.
  std::function<std::string(const TComponent&)> Get;
};

class PropertyTable {
 public:
  PropertyTable(const PropertyTable* base, std::initializer_list<PropertyEntry> entries)
      : base_(base) {
    for (const auto& entry : entries) {
      entries_.emplace(entry.Name, entry);
    }
  }

  [[nodiscard]] const PropertyEntry* Find(std::string_view name) const {
    for (const PropertyTable* table = this; table != nullptr; table = table->base_) {
      if (const auto found = table->entries_.find(name); found != table->entries_.end()) {
        return &found->second;
      }
    }
    return nullptr;
  }

 private:
  const PropertyTable* base_;
  std::map<std::string_view, PropertyEntry, std::less<>> entries_;
};

namespace property_detail {

template <class V>
constexpr bool IsComponentReference =
    std::is_pointer_v<V>&& std::is_base_of_v<TComponent, std::remove_pointer_t<V>>;

// Reads `value` as a V and hands it to `apply`: events through the form's published methods,
// references to other components once all of them exist.
template <class V, class Apply>
void ReadInto(const LayoutValue& value, LoadContext& context, Apply apply) {
  if constexpr (std::is_same_v<V, TNotifyEvent>) {
    apply(context.Handler(value));
  } else if constexpr (IsComponentReference<V>) {
    using Target = std::remove_pointer_t<V>;
    context.Fixup([&value, &context, apply] {
      auto* target = dynamic_cast<Target*>(&context.Component(value));
      if (target == nullptr) {
        value.Fail("\"" + value.text + "\" is not a " + std::string(Target::StaticClassName));
      }
      apply(target);
    });
  } else {
    apply(LayoutConvert<V>::Read(value));
  }
}

template <class V>
std::string TextOf(const V& value) {
  if constexpr (std::is_same_v<V, TNotifyEvent>) {
    return std::string(value.MethodName());
  } else if constexpr (IsComponentReference<V>) {
    return value != nullptr ? value->Name() : std::string();
  } else {
    return LayoutConvert<V>::Text(value);
  }
}

}  // namespace property_detail

// A property read by `get` and set by `set`, of class C.
template <class C, class R, class P>
requires(!std::is_same_v<std::remove_cvref_t<P>, int>) PropertyEntry
    Property(std::string_view name, R (C::*get)() const, void (C::*set)(P)) {
  using V = std::remove_cvref_t<P>;
  return {name,
          [set](TComponent& component, const LayoutValue& value, LoadContext& context) {
            auto& target = static_cast<C&>(component);
            property_detail::ReadInto<V>(
                value, context, [&target, set](V read) { (target.*set)(std::move(read)); });
          },
          [get](const TComponent& component) {
            return property_detail::TextOf<V>((static_cast<const C&>(component).*get)());
          }};
}

// An int property, within `range`.
template <class C>
PropertyEntry Property(std::string_view name, int (C::*get)() const, void (C::*set)(int),
                       IntRange range) {
  return {name,
          [set, range](TComponent& component, const LayoutValue& value, LoadContext&) {
            (static_cast<C&>(component).*set)(LayoutConvert<int>::Read(value, range));
          },
          [get](const TComponent& component) {
            return LayoutConvert<int>::Text((static_cast<const C&>(component).*get)());
          }};
}

}  // namespace vcl
