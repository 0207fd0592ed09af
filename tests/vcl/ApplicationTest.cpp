// The application object: a failure inside a handler, wherever input delivers it, is reported and
// survived; a close request ends the event loop without taking the window down first.
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "tests/support/QtHandles.h"
#include "tests/support/TestApplication.h"
#include "vcl/Exception.h"
#include "vcl/TApplication.h"
#include "vcl/TPanel.h"

using testing_support::SeenBox;
using testing_support::WatchForMessageBox;
using vcl::TObject;
using vcl::TPanel;

namespace {

#define TFAILINGFORM_PUBLISHED(field, method) \
  field(TPanel, Target) method(TargetClick) method(FormPaint)

// A window with one panel whose click runs whatever the test puts in `onTarget`, and whose
// paints run `onPaint`.
class TFailingForm : public vcl::TForm {
  VCL_CLASS(TFailingForm)
  VCL_PUBLISHED(TFailingForm, TFAILINGFORM_PUBLISHED)

 public:
  explicit TFailingForm(vcl::TComponent* owner) : TForm(owner) {}
  std::function<void()> onTarget;
  std::function<void()> onPaint;

 protected:
  [[nodiscard]] std::string_view LayoutName() const override { return "failing.layout"; }
  [[nodiscard]] std::string_view LayoutText() const override {
    return R"(TFailingForm FailingForm {
      ClientWidth = 120  ClientHeight = 60  Visible = true  OnPaint = FormPaint
      TPanel Target { Left = 10 Top = 10 Width = 40 Height = 20 OnClick = TargetClick }
    })";
  }
};

void TFailingForm::TargetClick(TObject* /*Sender*/) {
  onTarget();
}

void TFailingForm::FormPaint(TObject* /*Sender*/) {
  if (onPaint) {
    onPaint();
  }
}

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

  TFailingForm* form_ = nullptr;

 private slots:
  void init() {
    vcl::Application->CreateForm(form_);
    testing_support::Settle();
  }
  void cleanup() {
    vcl::Application->DestroyForm(form_);
    form_ = nullptr;
  }

  void titleComesFromTheExecutable() {
    // The test program's own file name has no dot and starts lower case: used whole.
    QCOMPARE(QString::fromStdString(vcl::Application->Title()),
             QCoreApplication::applicationFilePath().section('/', -1));
  }

  void handlerFailureIsReportedAndChangesStay_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QString>("message");
    QTest::newRow("Exception") << 0 << true << "cell is broken";
    QTest::newRow("EAbort") << 1 << false << "";
    QTest::newRow("standard library failure") << 2 << true << "which is 1";
  }

  void handlerFailureIsReportedAndChangesStay() {
    QFETCH(int, kind);
    QFETCH(bool, reported);
    QFETCH(QString, message);
    SeenBox seen;
    const auto watch = WatchForMessageBox(seen);
    int changedBeforeFailure = 0;
    bool ranPastFailure = false;
    form_->onTarget = [&] {
      ++changedBeforeFailure;
      if (kind == 0) {
        throw vcl::Exception("cell is broken");
      }
      if (kind == 1) {
        throw vcl::EAbort();
      }
      (void)std::vector<int>().at(1);
      ranPastFailure = true;
    };
    // A real click: the failure leaves the handler where input entered the layer.
    QTest::mouseClick(testing_support::WidgetOf(*form_->Target), Qt::LeftButton);
    testing_support::Settle();
    QCOMPARE(changedBeforeFailure, 1);
    QVERIFY(!ranPastFailure);
    QCOMPARE(seen.shown, reported);
    if (reported) {
      QCOMPARE(seen.title, QString::fromStdString(vcl::Application->Title()));
      QVERIFY2(seen.text.contains(message), qPrintable(seen.text));
      QCOMPARE(seen.icon, QMessageBox::Critical);
      QCOMPARE(seen.buttons, QStringList{"OK"});
    }
    // The program goes on: the next click runs the handler normally.
    bool later = false;
    form_->onTarget = [&] { later = true; };
    QTest::mouseClick(testing_support::WidgetOf(*form_->Target), Qt::LeftButton);
    QVERIFY(later);
  }

  // The report of a failing paint waits until the paint has ended: no box opens while the window
  // is being painted. A paint that keeps failing the same way is reported once until one
  // succeeds; EAbort is silent there too.
  void paintFailureIsReportedAfterThePaintAndOnce() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("active painter|paint device")));
    QWidget* surface = testing_support::SurfaceOf(*form_);
    int failures = 0;
    bool paintEndedBeforeTheReport = false;
    form_->onPaint = [&] {
      ++failures;
      throw vcl::Exception("paint is broken");
    };
    SeenBox seen;
    const auto watch = WatchForMessageBox(seen, [&](QMessageBox& box) {
      paintEndedBeforeTheReport = !surface->paintingActive();
      box.defaultButton()->click();
    });
    surface->repaint();
    QCOMPARE(failures, 1);
    QVERIFY(!seen.shown);  // not from inside the paint
    QTRY_VERIFY(seen.shown);
    QVERIFY(paintEndedBeforeTheReport);
    QCOMPARE(seen.title, QString::fromStdString(vcl::Application->Title()));
    QCOMPARE(seen.text, QStringLiteral("paint is broken"));
    QCOMPARE(seen.icon, QMessageBox::Critical);

    // The same failure again: no second report until a paint has succeeded.
    SeenBox again;
    const auto watchAgain = WatchForMessageBox(again);
    surface->repaint();
    testing_support::Settle();
    QCOMPARE(failures, 2);
    QVERIFY(!again.shown);
    form_->onPaint = {};
    surface->repaint();
    form_->onPaint = [&] {
      ++failures;
      throw vcl::Exception("paint is broken");
    };
    surface->repaint();
    QTRY_VERIFY(again.shown);

    // EAbort stays silent.
    SeenBox silent;
    const auto watchSilent = WatchForMessageBox(silent);
    form_->onPaint = [] { throw vcl::EAbort(); };
    surface->repaint();
    testing_support::Settle();
    QVERIFY(!silent.shown);
    form_->onPaint = {};
  }

  void terminateEndsTheLoopOnlyWhenTheRequestIsTaken() {
    bool waitingBeforeRequest = false;
    bool stillRunningAfterRequest = false;
    QTimer::singleShot(0, [&] {
      QMetaObject::invokeMethod(
          qApp, [&] { waitingBeforeRequest = true; }, Qt::QueuedConnection);
      vcl::Application->Terminate();
      // The request only posts: the code that asked goes on normally.
      stillRunningAfterRequest = !vcl::Application->Terminated();
    });
    vcl::Application->Run();
    QVERIFY(vcl::Application->Terminated());
    QVERIFY(stillRunningAfterRequest);
    QVERIFY(waitingBeforeRequest);
  }

  void endOfTheDesktopSessionEndsTheLoop() {
    bool gaveUp = false;
    QTimer fallback;  // ends the loop if the request did not
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [&] {
      gaveUp = true;
      QCoreApplication::exit(0);
    });
    fallback.start(5000);
    QTimer::singleShot(0, [] { vcl::Application->SessionEnding(); });
    vcl::Application->Run();
    QVERIFY(!gaveUp);
  }
};

LUMORKA_TEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
