#include "application/Guard.h"

#include <optional>
#include <string>

#include "application/ApplicationState.h"
#include "application/PostedCalls.h"
#include "vcl/Exception.h"
#include "vcl/native/MessageBox.h"

namespace vcl::native {
namespace {

// The failure's message, or nothing for the silent EAbort.
std::optional<std::string> MessageOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const EAbort&) {
    return std::nullopt;
  } catch (const std::exception& error) {
    return std::string(error.what());
  } catch (...) {
    return std::string("Unknown failure");
  }
}

struct PaintReports {
  bool pending = false;
  // The last failure reported from a paint since a paint last succeeded.
  std::optional<std::string> lastReported;
};

PaintReports& Paints() {
  static PaintReports reports;
  return reports;
}

}  // namespace

void ReportFailure(const std::exception_ptr& failure) noexcept {
  try {
    if (const auto message = MessageOf(failure)) {
      RunMessageBox(ApplicationTitle(), *message, MessageIcon::Stop);
    }
  } catch (...) {
    // Not even the report could be made (no memory left): the program goes on without it.
  }
}

void ReportPaintFailure(const std::exception_ptr& failure) noexcept {
  try {
    const auto message = MessageOf(failure);
    auto& paints = Paints();
    if (!message || paints.pending || paints.lastReported == message) {
      return;
    }
    paints.pending = true;
    paints.lastReported = message;
    PostToLoop([text = *message] {
      Paints().pending = false;
      Deliver([&] { RunMessageBox(ApplicationTitle(), text, MessageIcon::Stop); });
    });
  } catch (...) {
    // As above.
  }
}

void PaintSucceeded() noexcept {
  Paints().lastReported.reset();
}

}  // namespace vcl::native
