// The main window as built from its stored layout: every component where the layout puts it,
// the window's settings, the menu, focus and tab order.
#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "tests/support/FormTest.h"

using testing_support::ActionOf;
using testing_support::BarOf;
using testing_support::Settle;
using testing_support::SurfaceOf;
using testing_support::WidgetOf;
using testing_support::WindowOf;
using vcl::Application;

// Each test starts with the window built and shown, before the event loop has run.
class MainWindowTest : public testing_support::FormTest {
  Q_OBJECT

 public:
  // Leaves the first run of the event loop to the tests. codeBoxesAreEmptyUntilTheFirstPaint
  // depends on this to see zero paints, and tests that need handled events or a settled size call
  // Settle themselves.
  MainWindowTest() { SetSettleFirst(false); }

 private slots:
  // clang-format off
  void componentsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("bounds");  // labels: left and top only; they size to their caption
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("handCursor");
    QTest::addColumn<int>("tabOrder");  // -1: not a windowed control
    // The cells step by 16 pixels within each group of four and by 32 between the groups, from 256
    // to 288.
    const int cellLefts[] = {208, 224, 240, 256, 288, 304, 320, 336};
    for (int i = 0; i < 8; ++i) {
      const QString name = QStringLiteral("Label%1").arg(i + 1);
      // Font heights are negative throughout: -16 means characters 16 pixels high, and
      // MeasuredExtent turns the sign round before it asks Qt for the font.
      QTest::newRow(qPrintable(name)) << name << "TLabel" << QRect(cellLefts[i], 152, 11, 20) << "0" << -16 << true << true << -1;
    }
    QTest::newRow("Label9") << "Label9" << "TLabel" << QRect(184, 80, 26, 13) << "DEC" << -11 << true << false << -1;
    QTest::newRow("Label10") << "Label10" << "TLabel" << QRect(184, 112, 26, 13) << "BIN:" << -11 << true << false << -1;
    QTest::newRow("Label11") << "Label11" << "TLabel" << QRect(184, 48, 26, 13) << "HEX" << -11 << true << false << -1;
    QTest::newRow("Label20") << "Label20" << "TLabel" << QRect(64, 152, 69, 13) << "7 сегментник" << -11 << false << false << -1;
    // The tab order does not follow the position on screen. Edit1 is 0, Button1 is 1, Edit2 is 2
    // and Edit3 is 3, which is the order the focus test walks through.
    QTest::newRow("Edit1") << "Edit1" << "TEdit" << QRect(216, 72, 121, 21) << "" << -11 << false << false << 0;
    QTest::newRow("Button1") << "Button1" << "TButton" << QRect(240, 200, 75, 25) << "Сброс" << -11 << false << false << 1;
    QTest::newRow("Edit2") << "Edit2" << "TEdit" << QRect(216, 40, 121, 21) << "" << -11 << false << false << 2;
    QTest::newRow("Edit3") << "Edit3" << "TEdit" << QRect(216, 104, 121, 21) << "" << -11 << false << false << 3;
    // Seven bars forming a figure eight, clockwise from the top with the middle bar seventh, then
    // a 9 by 9 square at the lower right.
    const QRect panels[] = {{72, 32, 41, 9}, {112, 40, 9, 41}, {112, 88, 9, 41}, {72, 128, 41, 9}, {64, 88, 9, 41}, {64, 40, 9, 41}, {72, 80, 41, 9}, {136, 128, 9, 9}};
    for (int i = 0; i < 8; ++i) {
      const QString name = QStringLiteral("Panel%1").arg(i + 1);
      // Caption and tab order both come from the index: i = 0 gives Panel1, "A" and 4, and i = 7
      // gives Panel8, "H" and 11.
      QTest::newRow(qPrintable(name)) << name << "TPanel" << panels[i] << QString(QChar('A' + i)) << -11 << false << false << 4 + i;
    }
  }
  // clang-format on

  void componentsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, bounds);
    QFETCH(QString, caption);
    QFETCH(int, fontHeight);
    QFETCH(bool, bold);
    QFETCH(bool, handCursor);
    QFETCH(int, tabOrder);
    // The cast gives null both for a name that is not found and for a component that is not a
    // control. QVERIFY leaves the test on failure, so the lines below can rely on the pointer.
    auto* control = dynamic_cast<vcl::TControl*>(Form1->FindComponent(name.toStdString()));
    QVERIFY(control != nullptr);
    QCOMPARE(QString::fromUtf8(control->ClassName()), className);
    QVERIFY(control->Parent() == static_cast<vcl::TControlParent*>(Form1));
    QCOMPARE(control->Left(), bounds.left());
    QCOMPARE(control->Top(), bounds.top());
    QCOMPARE(control->Font().Name, std::string("MS Sans Serif"));
    QCOMPARE(control->Font().Height, fontHeight);
    QCOMPARE(control->Font().Style.Bold, bold);
    QCOMPARE(control->Font().Color, vcl::clWindowText);
    QCOMPARE(control->Cursor() == vcl::TCursor::crHandPoint, handCursor);
    if (auto* label = dynamic_cast<vcl::TLabel*>(control)) {
      QCOMPARE(QString::fromStdString(label->Caption()), caption);
      QVERIFY(label->ParentColor());
      QCOMPARE(label->Color(), vcl::clBtnFace);
      // Sized to the caption in its font.
      QVERIFY(label->Width() > 0 && label->Height() > 0);
      // The expected size is measured afresh from the font in use, not taken from the row: a
      // cell's row says 20 high, while its line here comes out at 19.
      QCOMPARE(label->Width(), MeasuredExtent(*label).width());
      QCOMPARE(label->Height(), MeasuredExtent(*label).height());
      return;
    }
    auto* windowed = dynamic_cast<vcl::TWinControl*>(control);
    QVERIFY(windowed != nullptr);
    QCOMPARE(control->Width(), bounds.width());
    QCOMPARE(control->Height(), bounds.height());
    // Qt gives a widget's geometry relative to its parent. Since the parent is the form's surface,
    // which starts below the menu bar, the layout's numbers can be compared without adding the
    // bar's height.
    QCOMPARE(WidgetOf(*windowed)->geometry(), bounds);
    QCOMPARE(WidgetOf(*windowed)->parentWidget(), SurfaceOf(*Form1));
    QCOMPARE(windowed->TabOrder(), tabOrder);
    if (auto* edit = dynamic_cast<vcl::TEdit*>(control)) {
      QVERIFY(edit->ReadOnly());
      QCOMPARE(edit->Color(), vcl::clWindow);
      QCOMPARE(edit->ParentFont(), name != "Edit1");  // Edit1 keeps its own copy
    } else if (auto* button = dynamic_cast<vcl::TButton*>(control)) {
      QCOMPARE(QString::fromStdString(button->Caption()), caption);
      auto* push = qobject_cast<QPushButton*>(WidgetOf(*button));
      QVERIFY(!push->isDefault() && !push->autoDefault());
    } else if (auto* panel = dynamic_cast<vcl::TPanel*>(control)) {
      QCOMPARE(QString::fromStdString(panel->Caption()), caption);
      QCOMPARE(panel->Color(), vcl::clBtnFace);
      // Panels have tab orders 4 to 11 but take no focus, which is why Tab has only four stops.
      QVERIFY(!panel->CanFocus());
      QCOMPARE(WidgetOf(*panel)->focusPolicy(), Qt::NoFocus);
    }
  }

  void publishedFieldsHoldTheComponentsOfTheirNames() {
    // The pair's type turns each field into a TComponent pointer, so that it can be compared
    // directly with what FindComponent returns.
    const std::pair<const char*, vcl::TComponent*> fields[] = {{"Edit1", Form1->Edit1},
                                                               {"Label1", Form1->Label1},
                                                               {"Label8", Form1->Label8},
                                                               {"Button1", Form1->Button1},
                                                               {"Edit2", Form1->Edit2},
                                                               {"Edit3", Form1->Edit3},
                                                               {"Panel1", Form1->Panel1},
                                                               {"Panel8", Form1->Panel8},
                                                               {"Label20", Form1->Label20},
                                                               {"MainMenu1", Form1->MainMenu1},
                                                               {"Help1", Form1->Help1},
                                                               {"N1", Form1->N1},
                                                               {"N2", Form1->N2}};
    for (const auto& [name, field] : fields) {
      QCOMPARE(Form1->FindComponent(name), field);
    }
    // The 24 controls in the table above, plus MainMenu1, Help1, N1 and N2.
    QCOMPARE(Form1->ComponentCount(), 28);
    QCOMPARE(Form1->Owner(), Application);
    QCOMPARE(Application->MainForm(), Form1);
  }

  void windowSettings() {
    QCOMPARE(Form1->Name(), std::string("Form1"));
    QCOMPARE(Form1->Caption(), std::string("Lumorka"));
    QCOMPARE(WindowOf(*Form1)->windowTitle(), QStringLiteral("Lumorka"));
    QCOMPARE(Form1->BorderStyle(), vcl::TFormBorderStyle::bsSingle);
    QCOMPARE(Form1->Color(), vcl::clBtnFace);
    QCOMPARE(Form1->Font().Height, -11);
    QCOMPARE(Form1->PixelsPerInch(), 96);
    QCOMPARE(Form1->TextHeight(), 13);
    QCOMPARE(Form1->ClientWidth(), 391);
    QCOMPARE(Form1->ClientHeight(), 235);
    QVERIFY(Form1->Visible());
    QCOMPARE(Form1->WindowState(), vcl::TWindowState::wsNormal);
    // The client area lies below the menu bar and is exactly the laid-out size.
    const QMenuBar* bar = BarOf(*Form1->MainMenu1);
    QCOMPARE(bar->parentWidget(), WindowOf(*Form1));
    QCOMPARE(bar->geometry().top(), 0);
    QCOMPARE(SurfaceOf(*Form1)->geometry(), QRect(0, bar->height(), 391, 235));
    // The menu bar adds to the window's height and takes nothing from the client area: a bar 20
    // pixels high would make the window 391 by 255.
    QCOMPARE(WindowOf(*Form1)->size(), QSize(391, 235 + bar->height()));
    // Cannot be made smaller by the user; growing is undone unless maximised.
    QCOMPARE(WindowOf(*Form1)->minimumSize(), WindowOf(*Form1)->size());
    const Qt::WindowFlags flags = WindowOf(*Form1)->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
  }

  void windowIsCentredOnTheDesktopOnce() {
    const QRect desktop = WindowOf(*Form1)->screen()->virtualGeometry();
    const QRect frame = WindowOf(*Form1)->frameGeometry();
    // The division drops a half pixel: a desktop 800 wide and a frame 391 wide give 409 / 2 = 204.
    // For a frame larger than the desktop the difference is negative, and the limit of 0 keeps its
    // top left corner in view.
    QCOMPARE(frame.left(), std::max(0, (desktop.width() - frame.width()) / 2));
    QCOMPARE(frame.top(), std::max(0, (desktop.height() - frame.height()) / 2));
    // The position reads poDesigned although the window has been centred, so no request to centre
    // it again is left standing.
    QCOMPARE(Form1->Position(), vcl::TPosition::poDesigned);
  }

  void growingByTheFrameIsUndoneButMaximisingWorks() {
    QWidget* window = WindowOf(*Form1);
    // Taken before anything is resized, as both the undone drag and the return from maximised must
    // come back to exactly this size.
    const QSize normal = window->size();
    window->resize(normal + QSize(50, 40));  // what a drag on the frame would do
    Settle();
    QCOMPARE(window->size(), normal);
    window->showMaximized();
    Settle();
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QCOMPARE(Form1->WindowState(), vcl::TWindowState::wsMaximized);
    // Controls keep their place and size at the top left of the client area.
    QCOMPARE(WidgetOf(*Form1->Edit1)->geometry(), QRect(216, 72, 121, 21));
    // Only a lower bound, since the maximised width depends on the screen the test runs on.
    QVERIFY(SurfaceOf(*Form1)->width() >= 391);
    window->showNormal();
    Settle();
    QCOMPARE(window->size(), normal);
  }

  void menuHasFileWithHelpAboveCloseAndNoShortcuts() {
    const QMenuBar* bar = BarOf(*Form1->MainMenu1);
    // A native menu bar may be shown outside the window. This one must be inside it, because the
    // window's height and the surface's offset count on its height.
    QVERIFY(!bar->isNativeMenuBar());
    const auto top = bar->actions();
    // The size is checked before the first entry is read: a failed QCOMPARE returns, so an empty
    // list is never indexed.
    QCOMPARE(top.size(), 1);
    QCOMPARE(top[0]->text(), QStringLiteral("Файл"));
    // Help1 is the top-level entry that opens the drop-down, not the help item inside it.
    QCOMPARE(top[0], ActionOf(*Form1->Help1));
    const QMenu* drop = top[0]->menu();
    QVERIFY(drop != nullptr);
    const auto items = drop->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("Помощ"));
    QCOMPARE(items[1]->text(), QStringLiteral("Закрыть"));
    for (const QAction* action : {top[0], items[0], items[1]}) {
      QVERIFY(action->shortcut().isEmpty());
      // Qt reads an ampersand in an action's text as the mark of a mnemonic key, so its absence
      // shows that the entries have none.
      QVERIFY(!action->text().contains('&'));
      QVERIFY(!action->isCheckable());
      QVERIFY(!action->isSeparator());
      QVERIFY(action->isEnabled() && action->isVisible());
    }
  }

  void fontsHaveTheLineHeightsTheLayoutAssumes() {
    // The window font's line must come out at 13 pixels, or the layout would scale.
    QCOMPARE(QFontMetrics(WidgetOf(*Form1->Edit2)->font()).height(), 13);
    // QFontInfo describes the font Qt actually matched, not the one requested. The controls ask
    // for "MS Sans Serif", and this pins the face that stands in for it, on which the measured
    // heights depend.
    QCOMPARE(QFontInfo(WidgetOf(*Form1->Edit2)->font()).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QFontInfo(WidgetOf(*Form1->Edit2)->font()).pixelSize(), 11);
    // One text line of 13 pixels plus 8 around it gives the 21 that the layout states for the
    // edits.
    QCOMPARE(Form1->Edit1->Height(), 13 + 8);
    // The cells' bold 16-pixel font: a line of 19 here, one short of the 20 laid out.
    QCOMPARE(Form1->Label1->Height(), 19);
  }

  void focusStartsInEdit1AndTabCyclesTheFourStops() {
    Settle();
    // Focus arrives only once the window has been activated, which may take a moment, so the
    // comparison is retried until it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), WidgetOf(*Form1->Edit1));
    // Starting from Edit1, the fourth Tab comes back to Edit1 and the fifth moves on to Button1,
    // which proves the wrap and leaves the focus where the backward list begins.
    const QWidget* forward[] = {WidgetOf(*Form1->Button1), WidgetOf(*Form1->Edit2),
                                WidgetOf(*Form1->Edit3), WidgetOf(*Form1->Edit1),
                                WidgetOf(*Form1->Button1)};
    for (const QWidget* expected : forward) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
    const QWidget* backward[] = {WidgetOf(*Form1->Edit1), WidgetOf(*Form1->Edit3),
                                 WidgetOf(*Form1->Edit2), WidgetOf(*Form1->Button1),
                                 WidgetOf(*Form1->Edit1)};
    for (const QWidget* expected : backward) {
      // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
      // The second press goes from Edit1 to Edit3, wrapping past the panels.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
  }

  void codeBoxesAreEmptyUntilTheFirstPaint() {
    // Built and visible, but the loop has not run yet.
    QCOMPARE(Paints(), 0);
    QCOMPARE(Refreshes(), 0);
    QCOMPARE(Form1->Edit1->Text(), std::string());
    QCOMPARE(Form1->Edit2->Text(), std::string());
    QCOMPARE(Form1->Edit3->Text(), std::string());
    Settle();
    // How many paints the first showing takes is left open. What must hold is one refresh for each
    // paint, as the next line checks.
    QVERIFY(Paints() >= 1);
    QCOMPARE(Refreshes(), Paints());
    // The same zero in three notations: plain decimal, two hexadecimal digits and eight binary
    // digits.
    QCOMPARE(Form1->Edit1->Text(), std::string("0"));
    QCOMPARE(Form1->Edit2->Text(), std::string("0x00"));
    QCOMPARE(Form1->Edit3->Text(), std::string("0b00000000"));
  }

 private:
  // Works out a label's expected size with Qt alone, apart from the label's own sizing. It needs a
  // negative font height, such as -11 for 11 pixels, because QFont refuses a pixel size of zero or
  // less.
  static QSize MeasuredExtent(const vcl::TLabel& label) {
    QFont font(QString::fromStdString(label.Font().Name));
    font.setPixelSize(-label.Font().Height);
    font.setBold(label.Font().Style.Bold);
    // These flags measure the caption as one line, and an ampersand that marks a mnemonic adds no
    // width.
    return QFontMetrics(font).size(Qt::TextSingleLine | Qt::TextShowMnemonic,
                                   QString::fromStdString(label.Caption()));
  }
};

LUMORKA_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
