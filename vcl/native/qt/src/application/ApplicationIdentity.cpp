/*
 * Holds the process's one application title in a function-local static, empty until it is first
 * set.
 */
#include "application/ApplicationIdentity.h"

namespace vcl::native {
namespace {

std::string& Title() {
  static std::string title;
  return title;
}

}  // namespace

void SetApplicationTitle(std::string title) {
  Title() = std::move(title);
}

const std::string& ApplicationTitle() {
  return Title();
}

}  // namespace vcl::native
