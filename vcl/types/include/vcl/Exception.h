#pragma once
// Failures are exceptions of class Exception. The layer catches them around each delivered event
// and reports them; EAbort is the silent one that ends an operation without a message.

#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  [[nodiscard]] std::string Message() const { return what(); }
};

class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

}  // namespace vcl
