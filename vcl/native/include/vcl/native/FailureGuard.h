#pragma once
// Every event a native floor delivers to the layer above runs inside this guard, so a failure in
// a handler never leaves through the toolkit or a window procedure. The handler is abandoned
// where it failed, what it changed until then stays changed, and the failure is reported in a
// stop-sign box titled with the application title (an EAbort silently); then the program goes
// on. Each floor implements the three reports; what to report is FailureReports.h.

#include <exception>

namespace vcl::native {

// Reports the failure being handled, now.
void ReportFailure(const std::exception_ptr& failure) noexcept;
// Reports a failure from inside a paint once the paint has ended: a modal box must not open while
// the window is being painted. A paint that keeps failing the same way is reported once until
// one succeeds, so that the user can dismiss the report and still close the window.
void ReportPaintFailure(const std::exception_ptr& failure) noexcept;
void PaintSucceeded() noexcept;

template <class Event>
void Deliver(Event&& event) noexcept {
  try {
    event();
  } catch (...) {
    ReportFailure(std::current_exception());
  }
}

// The paint handler's run.
template <class Event>
void DeliverPaint(Event&& event) noexcept {
  try {
    event();
    PaintSucceeded();
  } catch (...) {
    ReportPaintFailure(std::current_exception());
  }
}

// A part of a paint that is not the paint handler (an item drawn over it): a failure is reported
// as a paint's, but its success says nothing of the handler's.
template <class Event>
void DeliverPaintPart(Event&& event) noexcept {
  try {
    event();
  } catch (...) {
    ReportPaintFailure(std::current_exception());
  }
}

}  // namespace vcl::native
