#pragma once
// Root of the class tree: something that can be the sender of an event, and that knows the name
// of its class. A class declares its name once, with VCL_CLASS(TName); the layout creates classes
// by that name and every message about one uses it.

#include <string_view>

namespace vcl {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  TObject(TObject&&) = delete;
  TObject& operator=(TObject&&) = delete;
  virtual ~TObject() = default;

  [[nodiscard]] virtual std::string_view ClassName() const { return "TObject"; }
};

}  // namespace vcl

// Inside a class body: the class's name, once, for StaticClassName and ClassName().
#define VCL_CLASS(Name)                                       \
 public:                                                      \
  static constexpr std::string_view StaticClassName = #Name;  \
  [[nodiscard]] std::string_view ClassName() const override { \
    return StaticClassName;                                   \
  }                                                           \
                                                              \
 private:
