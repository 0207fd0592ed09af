#pragma once
// A form class's published fields and methods: the table through which the layout binds its
// components to fields and its events to handlers, by name. Each member is named once, in a list
// macro that the form class expands:
//
//   #define TFORM1_PUBLISHED(field, method) field(TEdit, Edit1) method(Label1Click)
//
//   class TForm1 : public vcl::TForm {
//     VCL_CLASS(TForm1)
//     VCL_PUBLISHED(TForm1, TFORM1_PUBLISHED)
//     ...
//
// declares `TEdit* Edit1`, `void Label1Click(TObject* Sender)` and the table that names them.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/TComponent.h"
#include "vcl/TNotifyEvent.h"

namespace vcl {

struct PublishedField {
  std::string_view Name;
  // Stores the component in the field; false when its class does not fit the field's.
  std::function<bool(TComponent& form, TComponent& component)> Bind;
  std::function<bool(const TComponent& form)> IsBound;
};

struct PublishedMethod {
  std::string_view Name;
  std::function<TNotifyEvent(TComponent& form)> Bind;
};

struct PublishedTable {
  std::vector<PublishedField> Fields;
  std::vector<PublishedMethod> Methods;
};

template <class Form>
class Published : public PublishedTable {
 public:
  template <class Component>
  Published&& Field(std::string_view name, Component* Form::*field) && {
    Fields.push_back({name,
                      [field](TComponent& form, TComponent& component) {
                        auto* typed = dynamic_cast<Component*>(&component);
                        static_cast<Form&>(form).*field = typed;
                        return typed != nullptr;
                      },
                      [field](const TComponent& form) {
                        return static_cast<const Form&>(form).*field != nullptr;
                      }});
    return std::move(*this);
  }

  Published&& Method(std::string_view name, void (Form::*method)(TObject*)) && {
    Methods.push_back(
        {name, [name, method](TComponent& form) -> TNotifyEvent {
           auto* typed = &static_cast<Form&>(form);
           return {[typed, method](TObject* sender) { (typed->*method)(sender); }, name};
         }});
    return std::move(*this);
  }
};

}  // namespace vcl

#define VCL_PUBLISHED_FIELD_(Type, Name) Type* Name = nullptr;
#define VCL_PUBLISHED_METHOD_(Name) void Name(::vcl::TObject* Sender);
#define VCL_PUBLISHED_FIELD_ENTRY_(Type, Name) .Field(#Name, &VclPublishedClass::Name)
#define VCL_PUBLISHED_METHOD_ENTRY_(Name) .Method(#Name, &VclPublishedClass::Name)

// Inside a form class: declares the fields and methods of `members` and the table that binds them.
#define VCL_PUBLISHED(Class, members)                                            \
 public:                                                                         \
  members(VCL_PUBLISHED_FIELD_, VCL_PUBLISHED_METHOD_)                           \
                                                                                 \
      private : using VclPublishedClass = Class;                                 \
  [[nodiscard]] const ::vcl::PublishedTable& PublishedMembers() const override { \
    static const ::vcl::PublishedTable table = ::vcl::Published<Class>()         \
        members(VCL_PUBLISHED_FIELD_ENTRY_, VCL_PUBLISHED_METHOD_ENTRY_);        \
    return table;                                                                \
  }
