#pragma once
// An event handler: a published method of a form bound to one object, told who fired it. It
// remembers the name it was bound by, so that a layout setting can be read back.

#include <concepts>
#include <functional>
#include <string_view>
#include <utility>

#include "vcl/TObject.h"

namespace vcl {

class TNotifyEvent {
 public:
  TNotifyEvent() = default;
  template <class Handler>
  requires std::invocable<Handler&, TObject*>
  // NOLINTNEXTLINE(google-explicit-constructor): a handler is given where an event is expected
  TNotifyEvent(Handler handler, std::string_view methodName = {})
      : handler_(std::move(handler)), methodName_(methodName) {}

  void operator()(TObject* sender) const { handler_(sender); }
  explicit operator bool() const { return static_cast<bool>(handler_); }
  // The published method's name, when bound by one.
  [[nodiscard]] std::string_view MethodName() const { return methodName_; }

 private:
  std::function<void(TObject*)> handler_;
  std::string_view methodName_;
};

}  // namespace vcl
