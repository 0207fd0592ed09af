// The program as a process: what it does when it cannot start.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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
  // line of its own, naming the display, and no toolkit text: whether or not the toolkit's Wayland
  // plugin is installed, and whatever the runtime folder is. Where the session offers both an X
  // and a Wayland display, the X display is the one used. "NAME=value" sets a variable, "-NAME"
  // removes it; "RUNTIME" stands for a runtime folder of the test's own.
  void withoutAUsableDisplayItSaysSoInOneLineAndExitsOne_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("line");
    QTest::newRow("no display") << QStringList{}
                                << "lumorka: cannot start: no display to show the window on "
                                   "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    QTest::newRow("no X server there")
        << QStringList{"DISPLAY=:987"}
        << "lumorka: cannot start: cannot open the X display \":987\"\n";
    QTest::newRow("no compositor there")
        << QStringList{"WAYLAND_DISPLAY=lumorka-test-none", "XDG_RUNTIME_DIR=RUNTIME"}
        << "lumorka: cannot start: cannot open the Wayland display \"lumorka-test-none\"\n";
    QTest::newRow("no compositor and no runtime folder")
        << QStringList{"WAYLAND_DISPLAY=lumorka-test-none", "-XDG_RUNTIME_DIR"}
        << "lumorka: cannot start: cannot open the Wayland display \"lumorka-test-none\" "
           "(XDG_RUNTIME_DIR is not set)\n";
    QTest::newRow("a Wayland session with neither answering")
        << QStringList{"DISPLAY=:987", "WAYLAND_DISPLAY=lumorka-test-none",
                       "XDG_SESSION_TYPE=wayland", "XDG_RUNTIME_DIR=RUNTIME"}
        << "lumorka: cannot start: cannot open the X display \":987\"\n";
    QTest::newRow("the Wayland platform asked for in that session")
        << QStringList{"DISPLAY=:987", "WAYLAND_DISPLAY=lumorka-test-none",
                       "XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM=wayland", "-XDG_RUNTIME_DIR"}
        << "lumorka: cannot start: cannot open the Wayland display \"lumorka-test-none\" "
           "(XDG_RUNTIME_DIR is not set)\n";
  }

  void withoutAUsableDisplayItSaysSoInOneLineAndExitsOne() {
    QFETCH(QStringList, settings);
    QFETCH(QString, line);
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = WithoutDisplay();
    for (const QString& setting : settings) {
      if (setting.startsWith('-')) {
        environment.remove(setting.mid(1));
      } else {
        const QString value = setting.section('=', 1);
        environment.insert(setting.section('=', 0, 0),
                           value == QLatin1String("RUNTIME") ? runtime.path() : value);
      }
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
