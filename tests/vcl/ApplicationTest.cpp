// The application object: failures inside handlers are reported and survived, and a close
// request ends the event loop without taking the window down first.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "tests/support/TestApplication.h"
#include "vcl/Exception.h"
#include "vcl/TApplication.h"

using testing_support::SeenBox;
using testing_support::WatchForMessageBox;

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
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
    vcl::Application->Dispatch(
        [&](vcl::TObject*) {
          ++changedBeforeFailure;
          if (kind == 0) {
            throw vcl::Exception("cell is broken");
          }
          if (kind == 1) {
            throw vcl::EAbort();
          }
          (void)std::vector<int>().at(1);
          ranPastFailure = true;
        },
        nullptr);
    QCOMPARE(changedBeforeFailure, 1);
    QVERIFY(!ranPastFailure);
    if (!reported) {
      testing_support::Settle();
    }
    QCOMPARE(seen.shown, reported);
    if (reported) {
      QCOMPARE(seen.title, QString::fromStdString(vcl::Application->Title()));
      QVERIFY2(seen.text.contains(message), qPrintable(seen.text));
      QCOMPARE(seen.icon, QMessageBox::Critical);
      QCOMPARE(seen.buttons, QStringList{"OK"});
    }
    // The program goes on: a later handler runs normally.
    bool later = false;
    vcl::Application->Dispatch([&](vcl::TObject*) { later = true; }, nullptr);
    QVERIFY(later);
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
