// The program's own start-up font configuration against the system's: the window must come out
// pixel for pixel the same, at scale 1 and 2, and where the faces are missing the system's
// configuration is read as before. Each rendering runs in a process of its own, since the font
// configuration is chosen once per process: run with arguments, this program renders.
//
//   startup_fonts_test ours|system|missing SCALE OUT.png   renders the window into OUT.png
#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "tests/support/QtHandles.h"
#include "tests/support/TestApplication.h"
#include "vcl/native/StartupFonts.h"
#include "window/Unit1.h"

namespace {

int Render(const QString& mode, const QString& scale, const QString& out) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", scale.toLatin1());
  bool taken = false;
  if (mode == "ours") {
    taken = vcl::native::UseStartupFonts();
  } else if (mode == "missing") {
    taken = vcl::native::UseStartupFonts("/nonexistent/dejavu");
  }
  int argc = 1;
  char name[] = "startup_fonts_test";
  char* argv[] = {name, nullptr};
  vcl::TApplication application(argc, argv);
  vcl::Application->CreateForm(Form1);
  Form1->Label1->SetCaption("1");  // something lit, and bold text next to plain
  testing_support::Settle();
  // How many faces there are to choose from: two with the program's configuration; and how many
  // families the toolkit took in when it first needed a font: far fewer than the system has, if
  // that came after the set-up.
  const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
  std::printf("taken=%d faces=%d families=%lld\n", taken ? 1 : 0,
              fonts != nullptr ? fonts->nfont : -1,
              static_cast<long long>(QFontDatabase::families().size()));
  const bool saved = testing_support::WindowOf(*Form1)->grab().toImage().save(out);
  vcl::Application->DestroyForm(Form1);
  return saved ? 0 : 1;
}

struct Rendering {
  QImage image;
  QString said;

  // A number the rendering process printed as "name=N".
  [[nodiscard]] int Said(const QString& name) const {
    return said.section(name + "=", 1).section(' ', 0, 0).trimmed().toInt();
  }
};

}  // namespace

class StartupFontsTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;

  Rendering RenderIn(const QString& mode, const QString& scale) {
    const QString out = folder_.filePath(mode + scale + ".png");
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {mode, scale, out});
    process.waitForFinished(60000);
    return {QImage(out), QString::fromUtf8(process.readAllStandardOutput())};
  }

 private slots:
  void theWindowComesOutTheSameWithEitherConfiguration_data() {
    QTest::addColumn<QString>("scale");
    QTest::newRow("scale 1") << "1";
    QTest::newRow("scale 2") << "2";
  }
  void theWindowComesOutTheSameWithEitherConfiguration() {
    QFETCH(QString, scale);
    const Rendering ours = RenderIn("ours", scale);
    const Rendering system = RenderIn("system", scale);
    QVERIFY2(ours.said.contains("taken=1 faces=2"), qPrintable(ours.said));
    QVERIFY2(system.said.contains("taken=0"), qPrintable(system.said));
    QVERIFY2(ours.Said("families") < system.Said("families"), qPrintable(ours.said + system.said));
    QVERIFY(!ours.image.isNull() && !system.image.isNull());
    QCOMPARE(ours.image.size(), system.image.size());
    QCOMPARE(ours.image.convertToFormat(QImage::Format_ARGB32),
             system.image.convertToFormat(QImage::Format_ARGB32));
  }

  void withoutTheFacesTheSystemConfigurationIsRead() {
    const Rendering missing = RenderIn("missing", "1");
    QVERIFY2(missing.said.contains("taken=0"), qPrintable(missing.said));
    // The system's configuration knows every installed face, far more than the two.
    QVERIFY2(missing.Said("faces") > 2, qPrintable(missing.said));
    QCOMPARE(missing.image, RenderIn("system", "1").image);
  }
};

int main(int argc, char** argv) {
  if (argc == 4) {
    return Render(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                  QString::fromLocal8Bit(argv[3]));
  }
  QCoreApplication application(argc, argv);
  StartupFontsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "StartupFontsTest.moc"
