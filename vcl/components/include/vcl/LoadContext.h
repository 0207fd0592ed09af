#pragma once
// What a property setter may ask of the layout being loaded: a handler by name, another component
// by name (after all exist), and work to do once every component has been created.

#include <functional>

#include "vcl/LayoutValue.h"
#include "vcl/TNotifyEvent.h"

namespace vcl {

class TComponent;

class LoadContext {
 public:
  LoadContext() = default;
  LoadContext(const LoadContext&) = delete;
  LoadContext& operator=(const LoadContext&) = delete;
  LoadContext(LoadContext&&) = delete;
  LoadContext& operator=(LoadContext&&) = delete;
  virtual ~LoadContext() = default;

  // The form's published method named by `value`; an unknown name is an error at `value`.
  virtual TNotifyEvent Handler(const LayoutValue& value) = 0;
  // The component named by `value`; only valid inside a fixup.
  virtual TComponent& Component(const LayoutValue& value) = 0;
  // Runs `fixup` after every component of the layout exists.
  virtual void Fixup(std::function<void()> fixup) = 0;
};

}  // namespace vcl
