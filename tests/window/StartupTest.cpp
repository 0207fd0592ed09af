// The program as a process: what it does when it cannot start.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class StartupTest : public QObject {
  Q_OBJECT

  struct Outcome {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
  };

  static Outcome Start(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    if (!process.waitForFinished(30000)) {
      process.kill();
      process.waitForFinished();
    }
    return {process.exitCode(), process.exitStatus(),
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  static QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(QString::fromLatin1(name));
    }
    return environment;
  }

 private slots:
  void brokenLayoutIsAnApplicationErrorAndExitStatusOne() {
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const Outcome outcome = Start(QStringLiteral(BROKEN_PROGRAM), environment);
    QCOMPARE(outcome.status, QProcess::NormalExit);
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.out.contains("title=Application Error\n"), qPrintable(outcome.out));
    // Where the misspelt property stands in the layout, whatever line that is.
    static const QRegularExpression where(
        R"(text=Unit1\.layout, line [1-9][0-9]*, column 5: TButton has no property "Captoin"\n)");
    QVERIFY2(where.match(outcome.out).hasMatch(), qPrintable(outcome.out));
    QVERIFY2(outcome.out.contains("form1=empty\n"), qPrintable(outcome.out));
    QVERIFY2(outcome.out.contains("buttons=OK\n"), qPrintable(outcome.out));
  }

  // Without a display, or with one that cannot be opened, the program says why in exactly one
  // line of its own, naming the display, and no toolkit text.
  void withoutAUsableDisplayItSaysSoInOneLineAndExitsOne_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("no display") << QString() << QString()
                                << "lumorka: cannot start: no display to show the window on "
                                   "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    QTest::newRow("no X server there")
        << "DISPLAY"
        << ":987"
        << "lumorka: cannot start: cannot open the X display \":987\"\n";
    QTest::newRow("no compositor there")
        << "WAYLAND_DISPLAY"
        << "lumorka-test-none"
        << "lumorka: cannot start: cannot open the Wayland display \"lumorka-test-none\"\n";
  }

  void withoutAUsableDisplayItSaysSoInOneLineAndExitsOne() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, line);
    QProcessEnvironment environment = WithoutDisplay();
    if (!variable.isEmpty()) {
      environment.insert(variable, value);
    }
    const Outcome outcome = Start(QStringLiteral(PROGRAM), environment);
    QCOMPARE(outcome.status, QProcess::NormalExit);
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.err, line);
    QCOMPARE(outcome.out, QString());
  }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
