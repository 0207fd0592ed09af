#pragma once
// A window's menu bar, laid out in the window above its client area.

#include <memory>

#include "vcl/native/NativeObject.h"

namespace vcl::native {

class NativeMenuItem;

class NativeMenuBar : public NativeObject {
 public:
  static std::unique_ptr<NativeMenuBar> Create();

  virtual void Add(NativeMenuItem& item) = 0;
};

}  // namespace vcl::native
