#include "application/Guard.h"

#include "application/ApplicationIdentity.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <optional>
#include <string>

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

void ReportFailure(const std::exception_ptr& failure) {
  if (const auto message = MessageOf(failure)) {
    RunMessageBox(ApplicationTitle(), *message, MessageIcon::Stop);
  }
}

void ReportPaintFailure(const std::exception_ptr& failure) {
  const auto message = MessageOf(failure);
  auto& paints = Paints();
  if (!message || paints.pending || paints.lastReported == message) {
    return;
  }
  paints.pending = true;
  paints.lastReported = message;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [text = *message] {
        Paints().pending = false;
        RunMessageBox(ApplicationTitle(), text, MessageIcon::Stop);
      },
      Qt::QueuedConnection);
}

void PaintSucceeded() {
  Paints().lastReported.reset();
}

}  // namespace vcl::native
