#pragma once
// A form class's published fields and methods: the explicit table through which the layout binds
// components to fields and events to handlers by name.
//
//   static const vcl::Published<TForm1> table = vcl::Published<TForm1>()
//       .Field("Edit1", &TForm1::Edit1)
//       .Method("Label1Click", &TForm1::Label1Click);

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/TNotifyEvent.h"

namespace vcl {

class TComponent;
class TForm;

struct PublishedField {
  std::string_view Name;
  // Stores the component in the field; false when its class does not fit the field's.
  std::function<bool(TForm&, TComponent&)> Bind;
  std::function<bool(const TForm&)> IsBound;
};

struct PublishedMethod {
  std::string_view Name;
  std::function<TNotifyEvent(TForm&)> Bind;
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
    Fields.push_back(
        {name,
         [field](TForm& form, TComponent& component) {
           auto* typed = dynamic_cast<Component*>(&component);
           static_cast<Form&>(form).*field = typed;
           return typed != nullptr;
         },
         [field](const TForm& form) { return static_cast<const Form&>(form).*field != nullptr; }});
    return std::move(*this);
  }

  Published&& Method(std::string_view name, void (Form::*method)(TObject*)) && {
    Methods.push_back({name, [method](TForm& form) -> TNotifyEvent {
                         auto* typed = &static_cast<Form&>(form);
                         return [typed, method](TObject* sender) { (typed->*method)(sender); };
                       }});
    return std::move(*this);
  }
};

}  // namespace vcl
