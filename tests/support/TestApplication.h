#pragma once
// Test programs run with one application object, on Qt's offscreen platform unless told otherwise,
// and with helpers to let the event loop settle and to deal with modal message boxes.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "vcl/TApplication.h"

namespace testing_support {

// Delivers everything that is waiting, paints included, until nothing more happens.
inline void Settle() {
  for (int round = 0; round < 4; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

struct SeenBox {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
  QString escapeButton;
};

// Watches for the next modal message box, records it, then lets `dismiss` close it (by default a
// click on its default button). The watch ends when the returned handle goes, or after a few
// seconds, so that a test can neither hang nor outlive what it recorded into.
[[nodiscard]] inline std::unique_ptr<QTimer> WatchForMessageBox(
    SeenBox& seen, std::function<void(QMessageBox&)> dismiss = {}) {
  auto timer = std::make_unique<QTimer>();
  QElapsedTimer clock;
  clock.start();
  timer->setInterval(5);
  QTimer* raw = timer.get();
  QObject::connect(raw, &QTimer::timeout, raw, [raw, clock, &seen, dismiss] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
      if (clock.elapsed() > 5000) {
        raw->stop();
      }
      return;
    }
    raw->stop();
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
      seen.buttons << button->text();
    }
    seen.defaultButton = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
    seen.escapeButton = box->escapeButton() != nullptr ? box->escapeButton()->text() : QString();
    if (dismiss) {
      dismiss(*box);
    } else {
      box->defaultButton()->click();
    }
  });
  timer->start();
  return timer;
}

// Dismisses a message box the way a person would: "click" (OK), "space", "enter", "escape" or
// "close" (its close box).
inline void DismissMessageBox(QMessageBox& box, const QString& how) {
  QWidget* focus = box.focusWidget();
  if (how == "click") {
    box.defaultButton()->click();
  } else if (how == "space") {
    QTest::keyClick(focus, Qt::Key_Space);
  } else if (how == "enter") {
    QTest::keyClick(focus, Qt::Key_Return);
  } else if (how == "escape") {
    QTest::keyClick(focus, Qt::Key_Escape);
  } else {
    box.close();
  }
}

}  // namespace testing_support

// main() for a Qt Test class that needs the application object.
#define LUMORKA_TEST_MAIN(TestClass)                      \
  int main(int argc, char** argv) {                       \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { \
      qputenv("QT_QPA_PLATFORM", "offscreen");            \
    }                                                     \
    vcl::TApplication application(argc, argv);            \
    TestClass test;                                       \
    return QTest::qExec(&test, argc, argv);               \
  }
