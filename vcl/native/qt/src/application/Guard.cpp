/*
 * Turns caught exceptions into message boxes under the application's title, at once or, for paint
 * failures, later through the event loop.
 */
#include "application/Guard.h"

#include "application/ApplicationIdentity.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "vcl/native/FailureReports.h"
#include "vcl/native/MessageBox.h"

namespace vcl::native {
namespace {

PaintFailureReports& Paints() {
  static PaintFailureReports reports;
  return reports;
}

}  // namespace

void ReportFailure(const std::exception_ptr& failure) {
  if (const auto message = FailureMessage(failure)) {
    RunMessageBox(ApplicationTitle(), *message, MessageIcon::Stop);
  }
}

void ReportPaintFailure(const std::exception_ptr& failure) {
  if (const auto message = Paints().ToReport(failure)) {
    // Queued, so the box's own loop does not run inside the paint that failed; the text is copied
    // because this call returns first.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [text = *message] {
          Paints().Shown();
          RunMessageBox(ApplicationTitle(), text, MessageIcon::Stop);
        },
        Qt::QueuedConnection);
  }
}

void PaintSucceeded() {
  Paints().PaintSucceeded();
}

}  // namespace vcl::native
