#include "vcl/native/FailureGuard.h"

#include "application/ApplicationState.h"
#include "application/PostedCalls.h"
#include "vcl/native/FailureReports.h"
#include "vcl/native/MessageBox.h"

namespace vcl::native {
namespace {

PaintFailureReports& Paints() {
  static PaintFailureReports reports;
  return reports;
}

}  // namespace

void ReportFailure(const std::exception_ptr& failure) noexcept {
  try {
    if (const auto message = FailureMessage(failure)) {
      RunMessageBox(ApplicationTitle(), *message, MessageIcon::Stop);
    }
  } catch (...) {
    // Not even the report could be made (no memory left): the program goes on without it.
  }
}

void ReportPaintFailure(const std::exception_ptr& failure) noexcept {
  try {
    if (const auto message = Paints().ToReport(failure)) {
      PostToLoop([text = *message] {
        Paints().Shown();
        Deliver([&] { RunMessageBox(ApplicationTitle(), text, MessageIcon::Stop); });
      });
    }
  } catch (...) {
    // As above.
  }
}

void PaintSucceeded() noexcept {
  Paints().PaintSucceeded();
}

}  // namespace vcl::native
