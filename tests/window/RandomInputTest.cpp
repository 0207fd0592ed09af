// Model-based random input: seeded sequences of clicks, double and triple clicks, drags, other
// buttons, keys and the greeting, each followed by an idle event loop and a comparison of every
// caption, code text, segment colour and the focus with an independent model of the byte.
//
// LUMORKA_RANDOM_SEEDS (default 5) and LUMORKA_RANDOM_EVENTS (default 10000 per seed) set the run.
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <bitset>
#include <cstdio>
#include <deque>
#include <random>

#include "tests/support/QtHandles.h"
#include "tests/support/TestApplication.h"
#include "tests/support/WindowInput.h"
#include "window/Unit1.h"

using testing_support::ActionOf;
using testing_support::Mouse;
using testing_support::SeenBox;
using testing_support::Settle;
using testing_support::WatchForMessageBox;
using testing_support::WidgetOf;
using vcl::Application;

namespace {

// The focus stops in tab order.
const char* const Stops[] = {"Edit1", "Button1", "Edit2", "Edit3"};

// The expected state, kept apart from the window's own code. It starts at byte 0 with the focus on
// Edit1, which a newly created form has to match before the first step.
struct Model {
  unsigned byte = 0;  // bit 7 is cell 1
  int focus = 0;      // index into Stops

  // Cells count from 0 at the high bit: Toggle(0) flips 0x80, Toggle(2) flips 0x20 and Toggle(7)
  // flips 0x01. With cell in 0..7 the byte never exceeds 0xFF.
  void Toggle(int cell) { byte ^= 0x80U >> cell; }
};

// Drives the window and the model side by side. Step changes both and Mismatch compares them; the
// caller lets the event loop settle in between, or pending events could show up as differences.
class Runner {
 public:
  explicit Runner(unsigned seed) : random_(seed) {}

  // One random step: applies it to the window and to the model, returns what it was.
  QString Step() {
    // All three draws happen on every step, even for kinds that use neither cell nor target. The
    // number and order of draws decide the rest of the sequence, so changing them changes what a
    // seed replays.
    const int kind = Pick(100);
    const int cell = Pick(8);
    const QString target = Pick(2) == 0 ? QStringLiteral("Label%1").arg(cell + 1)
                                        : QStringLiteral("Panel%1").arg(cell + 1);
    QString step;
    if (kind < 30) {
      step = "click:" + target;
      model_.Toggle(cell);
    } else if (kind < 36) {
      step = "dclick:" + target;
      // A double click counts as a single toggle, while the triple click below leaves the byte as
      // it was.
      model_.Toggle(cell);
    } else if (kind < 40) {
      step = "tclick:" + target;
    } else if (kind < 46) {
      step = "press:" + target + " release:" + AnyPlace();
      // Everything after the second colon is the release place: "press:Label3 release:Panel3"
      // gives "Panel3". That differs from Label3, so no toggle is expected even though both belong
      // to cell 3.
      if (step.section(':', 2) == target) {
        model_.Toggle(cell);  // released where it was pressed: a click after all
      }
    } else if (kind < 50) {
      step = (Pick(2) == 0 ? "rclick:" : "mclick:") + target;
    } else if (kind < 54) {
      static const char* const Quiet[] = {"Label9", "Label10", "Label11", "Label20", "background"};
      step = QStringLiteral("click:") + Quiet[Pick(5)];
    } else if (kind < 62) {
      // Index 1, Button1, is left out because clicking it also clears the byte; it has its own
      // branch below.
      const int box = std::array{0, 2, 3}[static_cast<std::size_t>(Pick(3))];
      step = QStringLiteral("click:") + Stops[box];
      model_.focus = box;
    } else if (kind < 65) {
      step = "click:Button1";
      model_.byte = 0;
      model_.focus = 1;
    } else if (kind < 73) {
      step = "key:Tab";
      model_.focus = (model_.focus + 1) % 4;
    } else if (kind < 79) {
      step = "key:Backtab";
      // Adding 3 steps back by one modulo 4 without going negative: from Edit1, (0 + 3) % 4 gives
      // 3, Edit3.
      model_.focus = (model_.focus + 3) % 4;
    } else if (kind < 87) {
      static const char* const Presses[] = {"Space", "Return", "Enter"};
      step = QStringLiteral("key:") + Presses[Pick(3)];
      // These keys clear the byte only while Button1 has the focus; in an edit box the model
      // expects no change.
      if (model_.focus == 1) {
        model_.byte = 0;
      }
    } else if (kind < 99) {
      // None of these touches the model, so typing, deleting or pasting in a focused box must
      // leave its text as it was.
      static const char* const Others[] = {"Escape", "A", "1", "0", "Backspace", "Delete", "Paste"};
      step = QStringLiteral("key:") + Others[Pick(7)];
    } else {
      // However the greeting is dismissed, byte and focus stay the same in the model, so the focus
      // has to return to where it was.
      static const char* const Ways[] = {"click", "space", "enter", "escape", "close"};
      step = QStringLiteral("greeting:") + Ways[Pick(5)];
    }
    Apply(step);
    return step;
  }

  // Empty when the window agrees with the model, else what differs.
  [[nodiscard]] QString Mismatch() const {
    QString problems;
    // The string runs from the high bit down, so bits[i] belongs to cell i + 1: byte 0x80 gives
    // "10000000" and lights only the first.
    const std::string bits = std::bitset<8>(model_.byte).to_string();
    const vcl::TLabel* cells[] = {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4,
                                  Form1->Label5, Form1->Label6, Form1->Label7, Form1->Label8};
    const vcl::TPanel* segments[] = {Form1->Panel1, Form1->Panel2, Form1->Panel3, Form1->Panel4,
                                     Form1->Panel5, Form1->Panel6, Form1->Panel7, Form1->Panel8};
    for (std::size_t i = 0; i < 8; ++i) {
      const std::string expected(1, bits[i]);
      if (cells[i]->Caption() != expected) {
        problems +=
            QStringLiteral(" cell %1 is \"%2\";").arg(i + 1).arg(cells[i]->Caption().c_str());
      }
      if (segments[i]->Color() != (bits[i] == '1' ? vcl::clLime : vcl::clBtnFace)) {
        problems += QStringLiteral(" segment %1 has the wrong colour;").arg(i + 1);
      }
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", model_.byte);
    // The same byte in three notations: 5 must read "5", "0x05" and "0b00000101".
    const std::pair<const vcl::TEdit*, std::string> boxes[] = {
        {Form1->Edit1, std::to_string(model_.byte)},
        {Form1->Edit2, hex},
        {Form1->Edit3, "0b" + bits}};
    for (const auto& [box, text] : boxes) {
      if (box->Text() != text) {
        problems += QStringLiteral(" %1 shows \"%2\", expected \"%3\";")
                        .arg(box->Name().c_str(), box->Text().c_str(), text.c_str());
      }
    }
    const auto* focused =
        dynamic_cast<vcl::TWinControl*>(Form1->FindComponent(Stops[model_.focus]));
    if (QApplication::focusWidget() != WidgetOf(*focused)) {
      problems += QStringLiteral(" the focus is not on %1;").arg(Stops[model_.focus]);
    }
    return problems;
  }

 private:
  // Uniform over 0..n-1, so n must be at least 1 and equal the length of the array being indexed.
  // The distribution's algorithm is left to the standard library, so a seed may give other steps
  // with another library.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  QString AnyPlace() {
    static const char* const Places[] = {"Label1", "Label2", "Label3",  "Label4",    "Label5",
                                         "Label6", "Label7", "Label8",  "Panel1",    "Panel2",
                                         "Panel3", "Panel4", "Panel5",  "Panel6",    "Panel7",
                                         "Panel8", "Label9", "Label20", "background"};
    return Places[Pick(19)];
  }

  static void Apply(const QString& step) {
    const QString kind = step.section(':', 0, 0);
    const QString what = step.section(':', 1);
    if (kind == "key") {
      testing_support::PressKey(QApplication::focusWidget(), what);
    } else if (kind == "greeting") {
      SeenBox seen;
      // The watcher is in place before the menu item is triggered, so the box can be dismissed
      // however soon it appears.
      const auto watch = WatchForMessageBox(
          seen, [what](QMessageBox& box) { testing_support::DismissMessageBox(box, what); });
      ActionOf(*Form1->N1)->trigger();
      Settle();
      if (!seen.shown) {
        // Ends the whole process instead of reporting a mismatch.
        qFatal("the greeting did not appear");
      }
    } else {
      Mouse().Run(step);
    }
  }

  std::mt19937 random_;
  Model model_;
};

// Unset, non-numeric, zero and negative values all give the fallback.
int FromEnvironment(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value > 0 ? value : fallback;
}

}  // namespace

class RandomInputTest : public QObject {
  Q_OBJECT

 private slots:
  void windowAgreesWithTheModelAfterEveryEvent() {
    const int seeds = FromEnvironment("LUMORKA_RANDOM_SEEDS", 5);
    const int events = FromEnvironment("LUMORKA_RANDOM_EVENTS", 10000);
    long totalEvents = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      Application->CreateForm(Form1);
      QApplication::clipboard()->setText(QStringLiteral("1"));
      Settle();
      // The model starts with the focus on Edit1, so stepping waits until the window agrees.
      QTRY_VERIFY(Form1->Edit1->Focused());
      Runner runner(static_cast<unsigned>(seed));
      std::deque<QString> recent;
      for (int index = 1; index <= events; ++index) {
        recent.push_back(runner.Step());
        if (recent.size() > 12) {
          recent.pop_front();
        }
        Settle();
        const QString problems = runner.Mismatch();
        if (!problems.isEmpty()) {
          // The first failing step: events 1..index are the shortest failing prefix of this seed.
          QStringList last(recent.begin(), recent.end());
          QFAIL(qPrintable(QStringLiteral("seed %1, shortest failing prefix: events 1..%2;%3 "
                                          "last events: %4")
                               .arg(seed)
                               .arg(index)
                               .arg(problems, last.join(", "))));
        }
      }
      totalEvents += events;
      Application->DestroyForm(Form1);
      Form1 = nullptr;
    }
    qInfo("%ld events over %d seeds, every one checked", totalEvents, seeds);
  }
};

LUMORKA_TEST_MAIN(RandomInputTest)
#include "RandomInputTest.moc"
