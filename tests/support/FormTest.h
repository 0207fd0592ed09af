#pragma once
// The fixture of the main window's test classes: a fresh Form1 for every test, settled, with the
// paints of its client area counted from outside by an event filter.

#include <QEvent>
#include <QObject>

#include "tests/support/QtHandles.h"
#include "tests/support/TestApplication.h"
#include "window/Unit1.h"

namespace testing_support {

class FormTest : public QObject {
  Q_OBJECT

 protected:
  // Paints of the client area since the test began, and runs of the paint handler.
  [[nodiscard]] int Paints() const { return paints_; }
  [[nodiscard]] int Refreshes() const { return refreshes_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints_;
    }
    return QObject::eventFilter(watched, event);
  }

 private slots:
  void init() {
    vcl::Application->CreateForm(Form1);
    paints_ = 0;
    refreshes_ = 0;
    SurfaceOf(*Form1)->installEventFilter(this);
    Form1->SetOnPaint([this, refresh = Form1->OnPaint()](vcl::TObject* sender) {
      ++refreshes_;
      refresh(sender);
    });
    if (settle_) {
      Settle();
    }
  }
  void cleanup() {
    vcl::Application->DestroyForm(Form1);
    Form1 = nullptr;
  }

 protected:
  // Whether each test starts after the first paint (the default) or right after the window is
  // built.
  void SetSettleFirst(bool settle) { settle_ = settle; }

 private:
  int paints_ = 0;
  int refreshes_ = 0;
  bool settle_ = true;
};

}  // namespace testing_support
