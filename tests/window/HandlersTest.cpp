// The handlers through the window: clicks toggle cells, every paint refreshes the outputs once,
// the clear, the greeting and the close. Input arrives as real input does.
#include <QAction>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "tests/support/FormTest.h"
#include "tests/support/WindowInput.h"

using testing_support::ActionOf;
using testing_support::Mouse;
using testing_support::SeenBox;
using testing_support::Settle;
using testing_support::SurfaceOf;
using testing_support::WatchForMessageBox;
using testing_support::WidgetOf;
using testing_support::WindowOf;
using vcl::Application;

namespace {

// Label1 comes first and so is the highest bit: with only Label1 and Label3 set this reads
// "10100000", which is 128 + 32 = 160.
std::string Bits() {
  std::string bits;
  for (const auto* cell : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4,
                           Form1->Label5, Form1->Label6, Form1->Label7, Form1->Label8}) {
    bits += cell->Caption();
  }
  return bits;
}

// Same order as Bits(), so the two strings can be compared directly. A panel in neither colour
// gives '?', which matches no expected string, so a wrong colour is not taken for an unlit
// segment.
std::string LitSegments() {
  std::string lit;
  const vcl::TPanel* panels[] = {Form1->Panel1, Form1->Panel2, Form1->Panel3, Form1->Panel4,
                                 Form1->Panel5, Form1->Panel6, Form1->Panel7, Form1->Panel8};
  for (const auto* panel : panels) {
    lit += panel->Color() == vcl::clLime ? '1' : (panel->Color() == vcl::clBtnFace ? '0' : '?');
  }
  return lit;
}

}  // namespace

// The init and cleanup of the base run around each data row as well as each plain test, so every
// row starts with a new Form1, cleared cells and counters that began at zero.
class HandlersTest : public testing_support::FormTest {
  Q_OBJECT

 private slots:
  // No input and no Settle here: init has already settled, so the first paint and the refresh it
  // runs are over when the boxes are read.
  void firstPaintFillsTheBoxesWithTheClearedByte() {
    QCOMPARE(Form1->Edit1->Text(), std::string("0"));
    QCOMPARE(Form1->Edit2->Text(), std::string("0x00"));
    QCOMPARE(Form1->Edit3->Text(), std::string("0b00000000"));
    QCOMPARE(LitSegments(), std::string("00000000"));
  }

  // clang-format off
  void inputSequencesToggleCells_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("hex");
    // Panel3 is the third character from the left, worth 2 to the power 5: "00100000", 32, 0x20.
    // Panel and label of the same number stand for the same bit, which is why the next row returns
    // to zero.
    QTest::newRow("segment C") << "click:Panel3" << "00100000" << "32" << "0x20";
    QTest::newRow("segment C then its cell") << "click:Panel3 click:Label3" << "00000000" << "0" << "0x00";
    QTest::newRow("the point") << "click:Panel8" << "00000001" << "1" << "0x01";
    QTest::newRow("first cell") << "click:Label1" << "10000000" << "128" << "0x80";
    QTest::newRow("digit one") << "click:Panel2 click:Panel3" << "01100000" << "96" << "0x60";
    QTest::newRow("digit eight and point") << "click:Panel1 click:Panel2 click:Panel3 click:Panel4 click:Panel5 click:Panel6 click:Panel7 click:Panel8" << "11111111" << "255" << "0xFF";
    QTest::newRow("cells 1 and 3: capital A") << "click:Label1 click:Label3" << "10100000" << "160" << "0xA0";
    // A double click must leave the cell changed, as one toggle does, and a triple click must
    // leave it as it was: 8 here for Label5, 0 below for Label6.
    QTest::newRow("double click on a cell") << "dclick:Label5" << "00001000" << "8" << "0x08";
    QTest::newRow("double click on a segment") << "dclick:Panel5" << "00001000" << "8" << "0x08";
    QTest::newRow("triple click on a cell") << "tclick:Label6" << "00000000" << "0" << "0x00";
    QTest::newRow("triple click on a segment") << "tclick:Panel6" << "00000000" << "0" << "0x00";
    // A click needs its press and release on the same target; otherwise neither the pressed nor
    // the released one may toggle.
    QTest::newRow("press cell 2, release on cell 3") << "press:Label2 release:Label3" << "00000000" << "0" << "0x00";
    QTest::newRow("press segment 2, release on segment 3") << "press:Panel2 release:Panel3" << "00000000" << "0" << "0x00";
    QTest::newRow("press cell, release on background") << "press:Label4 release:background" << "00000000" << "0" << "0x00";
    QTest::newRow("press segment, release on a cell") << "press:Panel4 release:Label4" << "00000000" << "0" << "0x00";
    QTest::newRow("right clicks") << "rclick:Label1 rclick:Panel2" << "00000000" << "0" << "0x00";
    QTest::newRow("middle clicks") << "mclick:Label1 mclick:Panel2" << "00000000" << "0" << "0x00";
    QTest::newRow("captions and background") << "click:Label9 click:Label10 click:Label11 click:Label20 click:background" << "00000000" << "0" << "0x00";
  }
  // clang-format on

  void inputSequencesToggleCells() {
    QFETCH(QString, input);
    QFETCH(QString, bits);
    QFETCH(QString, dec);
    QFETCH(QString, hex);
    Mouse().Run(input);
    // The boxes and segments are written by the refresh that a paint runs, so reading them before
    // the loop has settled would show the old values.
    Settle();
    QCOMPARE(QString::fromStdString(Bits()), bits);
    QCOMPARE(QString::fromStdString(Form1->Edit1->Text()), dec);
    QCOMPARE(QString::fromStdString(Form1->Edit2->Text()), hex);
    QCOMPARE(QString::fromStdString(Form1->Edit3->Text()), "0b" + bits);
    QCOMPARE(QString::fromStdString(LitSegments()), bits);
  }

  // clang-format off
  void refreshesPerPaint_data() {
    QTest::addColumn<QString>("before");  // input settled before counting
    QTest::addColumn<QString>("input");   // delivered with no chance to paint in between
    QTest::addColumn<bool>("clear");      // then the reset button
    QTest::addColumn<int>("refreshes");
    QTest::newRow("one click") << "" << "click:Label3" << false << 1;
    // The clicks run with no paint in between, so their five repaint requests must merge into one
    // paint and one refresh.
    QTest::newRow("five quick clicks") << "" << "click:Label1 click:Panel2 click:Label3 click:Panel4 click:Label5" << false << 1;
    // The eight cells are set in the "before" column, so their own paint is over before counting
    // starts and only the clear is measured.
    QTest::newRow("clear of eight set cells") << "click:Label1 click:Label2 click:Label3 click:Label4 click:Label5 click:Label6 click:Label7 click:Label8" << "" << true << 1;
    QTest::newRow("clear when already clear") << "" << "" << true << 0;
    QTest::newRow("right click") << "" << "rclick:Label3" << false << 0;
    QTest::newRow("clicks on captions") << "" << "click:Label9 click:Label20" << false << 0;
  }
  // clang-format on

  void refreshesPerPaint() {
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(bool, clear);
    QFETCH(int, refreshes);
    Mouse().Run(before);
    Settle();
    // Counted as differences, because the first paint in init and the one caused by "before" are
    // already in the totals.
    const int start = Paints();
    const int startRefreshes = Refreshes();
    Mouse().Run(input);
    if (clear) {
      QTest::mouseClick(WidgetOf(*Form1->Button1), Qt::LeftButton);
    }
    Settle();
    QCOMPARE(Paints() - start, refreshes);
    // Checked apart from the paints: equal numbers show that the handler runs once for each paint
    // of the client area.
    QCOMPARE(Refreshes() - startRefreshes, refreshes);
    if (clear) {
      QCOMPARE(Bits(), std::string("00000000"));
      QCOMPARE(Form1->Edit3->Text(), std::string("0b00000000"));
      QCOMPARE(LitSegments(), std::string("00000000"));
    }
  }

  void aRefreshChangesNoCaptionAndSchedulesNoFurtherPaint() {
    // Label2 is worth 64 and Label7 is worth 2, which gives the 66 and "01000010" expected once
    // the outputs are restored.
    Mouse().Run("click:Label2 click:Label7");
    Settle();
    const std::string bits = Bits();
    const int start = Paints();
    // Spoil the outputs, then have the window repainted as when it is uncovered.
    Form1->Edit1->SetText("spoilt");
    Form1->Panel1->SetColor(vcl::clLime);
    Settle();
    QCOMPARE(Paints(), start);  // the boxes and segments repaint themselves alone
    // Asks for one paint of the client area. Its refresh must rebuild box and segment from the
    // cells, undoing both spoilt values.
    SurfaceOf(*Form1)->update();
    Settle();
    QCOMPARE(Paints(), start + 1);
    QCOMPARE(Bits(), bits);
    QCOMPARE(Form1->Edit1->Text(), std::string("66"));
    QCOMPARE(LitSegments(), std::string("01000010"));
    // The refresh writes to boxes and panels while painting; had that asked for another paint of
    // the client area, this round would deliver it and the count would pass start + 1.
    Settle();
    QCOMPARE(Paints(), start + 1);
  }

  // Hidden and shown again, the window is newly exposed: it repaints, and the refresh puts back
  // what was spoilt meanwhile. (Restoring from minimised or uncovering may be served from the
  // backing store without a paint on a real desktop; the desktop tests check the outputs there.)
  void showingTheWindowAgainRepaintsAndRefreshes() {
    // Label4 is worth 16, so the restored hexadecimal box must read 0x10.
    Mouse().Run("click:Label4");
    Settle();
    const int start = Paints();
    Form1->Edit2->SetText("spoilt");
    WindowOf(*Form1)->hide();
    Settle();
    WindowOf(*Form1)->show();
    Settle();
    // Only "more than before", since the number of paints that showing a window causes is up to
    // the platform.
    QVERIFY(Paints() > start);
    QCOMPARE(Form1->Edit2->Text(), std::string("0x10"));
  }

  void segmentLightsPureLimeOnScreen() {
    Mouse().Run("click:Panel3");
    Settle();
    // grab() renders the widget itself into a pixmap, so the result depends neither on the screen
    // nor on windows lying above.
    const QImage lit = WidgetOf(*Form1->Panel3)->grab().toImage();
    const QImage unlit = WidgetOf(*Form1->Panel2)->grab().toImage();
    // Inside the bevel, clear of the letter in the middle.
    QCOMPARE(lit.pixelColor(4, 4), QColor(0, 255, 0));
    QCOMPARE(lit.pixelColor(4, 36), QColor(0, 255, 0));
    // The unlit colour comes from the palette in use, so it is read from there; lime is the same
    // under every palette and is compared as fixed numbers.
    QCOMPARE(unlit.pixelColor(4, 4), SurfaceOf(*Form1)->palette().color(QPalette::Button));
  }

  void clicksOnCellsAndSegmentsLeaveTheFocusAlone() {
    Form1->Edit2->SetFocus();
    // Focus may arrive only after the loop has run, so this waits for it. Without the check, the
    // last line could fail for a reason that has nothing to do with the clicks.
    QTRY_VERIFY(Form1->Edit2->Focused());
    Mouse().Run("click:Label1 click:Panel2 dclick:Panel3");
    Settle();
    QVERIFY(Form1->Edit2->Focused());
  }

  void keysChangeNoCellAndNoBox_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("Edit1") << "Edit1";
    QTest::newRow("Edit2") << "Edit2";
    QTest::newRow("Edit3") << "Edit3";
  }

  void keysChangeNoCellAndNoBox() {
    QFETCH(QString, box);
    // The row's text must be the component's own name: an unknown name or another type gives null
    // here, and the next use of `edit` would crash.
    auto* edit = dynamic_cast<vcl::TEdit*>(Form1->FindComponent(box.toStdString()));
    // One lit cell makes the box differ from its cleared text, so a Return or Space that reached
    // the reset button would show up in both the text and the bits.
    Mouse().Run("click:Label8");
    Settle();
    const std::string text = edit->Text();
    edit->SetFocus();
    QTRY_VERIFY(edit->Focused());
    // Gives Ctrl+V and Shift+Insert something to paste; with an empty clipboard they would change
    // nothing even in a writable box.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QWidget* widget = WidgetOf(*edit);
    QTest::keyClicks(widget, "1 01x");
    QTest::keyClick(widget, Qt::Key_Backspace);
    QTest::keyClick(widget, Qt::Key_Delete);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(widget, Qt::Key_Return);
    QTest::keyClick(widget, Qt::Key_Enter);
    QTest::keyClick(widget, Qt::Key_Escape);
    QTest::keyClick(widget, Qt::Key_Space);
    Settle();
    QCOMPARE(edit->Text(), text);
    QCOMPARE(Bits(), std::string("00000001"));
    QVERIFY(edit->Focused());
    // Its text can still be selected and copied.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
    // The clipboard held "pasted" until the copy, so equality with the box's text proves that
    // selecting and copying worked.
    QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(text));
  }

  void tabIntoABoxSelectsItsWholeText() {
    Form1->Edit1->SetFocus();
    // The focused widget is asked for anew before each key, because the first Tab moves the focus
    // from Edit1 to Button1 and the second must be sent there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Button1
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Edit2
    auto* line = qobject_cast<QLineEdit*>(WidgetOf(*Form1->Edit2));
    // If the widget were no QLineEdit the cast would give null, and this comparison fails before
    // `line` is used.
    QCOMPARE(QApplication::focusWidget(), line);
    QCOMPARE(line->selectedText(), QStringLiteral("0x00"));
  }

  void resetButtonByMouseSpaceAndEnterButNotEscape_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("clears");
    QTest::newRow("mouse") << "mouse" << true;
    QTest::newRow("Space") << "Space" << true;
    QTest::newRow("Enter") << "Return" << true;
    QTest::newRow("keypad Enter") << "Enter" << true;
    QTest::newRow("Esc") << "Escape" << false;
    // Return typed in a read-only box must not act as a press of the reset button, though the
    // button does answer to it when focused.
    QTest::newRow("Enter in a box") << "enter-in-box" << false;
  }

  void resetButtonByMouseSpaceAndEnterButNotEscape() {
    QFETCH(QString, how);
    QFETCH(bool, clears);
    Mouse().Run("click:Label1 click:Label5");
    Settle();
    QWidget* button = WidgetOf(*Form1->Button1);
    // Keys go to the button in most rows, so it needs the focus first; the row for the box moves
    // the focus on to Edit3.
    Form1->Button1->SetFocus();
    if (how == "mouse") {
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == "enter-in-box") {
      Form1->Edit3->SetFocus();
      testing_support::PressKey(WidgetOf(*Form1->Edit3), "Return");
    } else {
      testing_support::PressKey(button, how);
    }
    Settle();
    // Label1 and Label5 are worth 128 and 8, so an untouched byte reads "10001000" and 136.
    QCOMPARE(Bits(), clears ? std::string("00000000") : std::string("10001000"));
    QCOMPARE(Form1->Edit1->Text(), clears ? std::string("0") : std::string("136"));
  }

  void greetingIsShownAndDismissedEveryWay_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Space") << "space";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
  }

  void greetingIsShownAndDismissedEveryWay() {
    QFETCH(QString, how);
    Mouse().Run("click:Panel1 click:Panel8");
    Settle();
    SeenBox seen;
    // Starts at -1, so that a callback that never ran cannot be mistaken for a window that painted
    // no times.
    int paintsWhileOpen = -1;
    bool mainWindowBlocked = false;
    // Runs from the watch's timer while the box is open. That timer is stopped before the
    // callback, so the Settle() below cannot enter it a second time. `watch` must stay in scope
    // until the box has gone, as dropping it ends the watch.
    const auto watch = WatchForMessageBox(seen, [&](QMessageBox& box) {
      // Underneath, the window still paints and refreshes, but takes no input.
      const int before = Paints();
      SurfaceOf(*Form1)->update();
      Settle();
      paintsWhileOpen = Paints() - before;
      // Three conditions together: this box is the active modal widget, the form is still visible
      // beneath it, and the modality covers the whole application.
      mainWindowBlocked = QApplication::activeModalWidget() == &box &&
                          WindowOf(*Form1)->testAttribute(Qt::WA_WState_Visible) &&
                          box.windowModality() == Qt::ApplicationModal;
      testing_support::DismissMessageBox(box, how);
    });
    ActionOf(*Form1->N1)->trigger();
    Settle();  // the command runs from the loop, once
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString::fromStdString(Application->Title()));
    QCOMPARE(seen.text, QStringLiteral("Привет всем!\nПриятной работы\nот Нурвеля"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
    // Qt takes the only button of a message box as its escape button, which is what lets Esc and
    // the close box dismiss this one.
    QCOMPARE(seen.escapeButton, QStringLiteral("OK"));
    QCOMPARE(paintsWhileOpen, 1);
    QVERIFY(mainWindowBlocked);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Panel1 and Panel8 were set before the greeting, 128 + 1 = 129; the extra paint and each way
    // of dismissing must leave them alone.
    QCOMPARE(Bits(), std::string("10000001"));
    QCOMPARE(Form1->Edit1->Text(), std::string("129"));
  }

  void greetingBelongsToTheFormEvenWhenNoWindowIsActive() {
    // A compositor may leave the form inactive (kwin on Wayland): the box is still the form's,
    // so that it stays above it and the focus comes back to it.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(QApplication::activeWindow() == nullptr);
    SeenBox seen;
    const QWidget* owner = nullptr;
    const auto watch = WatchForMessageBox(seen, [&](QMessageBox& box) {
      // Read while the box exists; afterwards only the pointer's value is compared, with nothing
      // read through the box.
      owner = box.parentWidget();
      testing_support::DismissMessageBox(box, QStringLiteral("escape"));
    });
    ActionOf(*Form1->N1)->trigger();
    Settle();
    QVERIFY(seen.shown);
    QCOMPARE(owner, static_cast<const QWidget*>(WindowOf(*Form1)));
  }

  void closeCommandAndCloseBoxEndTheLoopWithTheWindowStillShown_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("menu command") << "menu";
    QTest::newRow("close box") << "closebox";
  }

  void closeCommandAndCloseBoxEndTheLoopWithTheWindowStillShown() {
    QFETCH(QString, how);
    bool visibleAfterRequest = false;
    // Queued so that the request is made once Run() has its loop going, as there is no loop to end
    // before that.
    QTimer::singleShot(0, [&] {
      if (how == "menu") {
        ActionOf(*Form1->N2)->trigger();
      } else {
        WindowOf(*Form1)->close();
      }
      // Looks at the window one turn after the request. The loop may end before this runs, leaving
      // the flag false, so the check after Run() also accepts the form's state at that point.
      QTimer::singleShot(0, [&] { visibleAfterRequest = Form1->Visible(); });
    });
    Application->Run();
    QVERIFY(Application->Terminated());
    QVERIFY(visibleAfterRequest || Form1->Visible());
    // Ending the loop must not take the window down: Form1 stays shown here and is destroyed only
    // by cleanup.
    QVERIFY(Form1->Visible());
  }
};

// The macro builds the application object before the test object, which init relies on when it
// creates Form1 through vcl::Application.
LUMORKA_TEST_MAIN(HandlersTest)
#include "HandlersTest.moc"
