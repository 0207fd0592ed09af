#pragma once
// Root of the class tree: something that can be the sender of an event.

namespace vcl {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  TObject(TObject&&) = delete;
  TObject& operator=(TObject&&) = delete;
  virtual ~TObject() = default;
};

}  // namespace vcl
