#pragma once
// What every native floor's failure guard reports, whatever shows the report: the failure's
// message (none for the silent EAbort), and for paints the rule that a paint failing the same way
// is reported once until a paint succeeds, so that the user can dismiss the report and still
// close the window.

#include <exception>
#include <optional>
#include <string>

#include "vcl/Exception.h"

namespace vcl::native {

// The failure's message, or nothing for the silent EAbort.
inline std::optional<std::string> FailureMessage(const std::exception_ptr& failure) {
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

class PaintFailureReports {
 public:
  // The message to report once the paint has ended, or nothing: a silent failure, one already
  // waiting to be shown, or the same as the last one reported since a paint succeeded.
  std::optional<std::string> ToReport(const std::exception_ptr& failure) {
    auto message = FailureMessage(failure);
    if (!message || pending_ || lastReported_ == message) {
      return std::nullopt;
    }
    pending_ = true;
    lastReported_ = message;
    return message;
  }
  // The report is being shown: a later failure may be reported again.
  void Shown() { pending_ = false; }
  void PaintSucceeded() { lastReported_.reset(); }

 private:
  bool pending_ = false;
  std::optional<std::string> lastReported_;
};

}  // namespace vcl::native
