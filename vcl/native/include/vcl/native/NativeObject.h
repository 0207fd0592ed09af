#pragma once
// Base of the native part's objects: each stands for one toolkit object, so it is neither copied
// nor moved, and it is destroyed through its interface.

namespace vcl::native {

class NativeObject {
 public:
  NativeObject(const NativeObject&) = delete;
  NativeObject& operator=(const NativeObject&) = delete;
  NativeObject(NativeObject&&) = delete;
  NativeObject& operator=(NativeObject&&) = delete;
  virtual ~NativeObject() = default;

 protected:
  NativeObject() = default;
};

}  // namespace vcl::native
