/*
 * Keeps the application's title and host in one function-local static, made at first use; the host
 * pointer is only borrowed, so its owner must outlive it or clear it.
 */
#include "application/ApplicationState.h"

namespace vcl::native {
namespace {

struct State {
  std::string title;
  ApplicationHost* host = nullptr;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

const std::string& ApplicationTitle() {
  return Current().title;
}

void SetApplicationTitle(std::string_view title) {
  Current().title = title;
}

ApplicationHost* CurrentHost() {
  return Current().host;
}

void SetCurrentHost(ApplicationHost* host) {
  Current().host = host;
}

}  // namespace vcl::native
