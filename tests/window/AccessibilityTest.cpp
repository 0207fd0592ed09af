// The window's accessibility interfaces in process, where the sanitizers watch them: every
// interface answers every question consistently, items stand where they are drawn, and the
// checked state follows the bits. What a screen reader finds over AT-SPI, from another process,
// is the desktop suite's (ScreenReader).
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <array>
#include <vector>

#include "tests/support/FormTest.h"

using testing_support::Settle;
using testing_support::SurfaceOf;
using testing_support::WindowOf;
using vcl::Application;

namespace {

// Every interface below `root`, depth first.
void Collect(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& all) {
  // The root itself is not added. A parent goes into the list before its descendants, and a null
  // child is skipped, so callers can use each entry without a check.
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* child = root->child(i)) {
      all.push_back(child);
      Collect(child, all);
    }
  }
}

// Walks the tree afresh on each call, so the result reflects the window at that moment. Form1 must
// exist. The pointers are borrowed from Qt's accessibility layer and must not be deleted by
// callers.
std::vector<QAccessibleInterface*> WindowTree() {
  std::vector<QAccessibleInterface*> all;
  Collect(QAccessible::queryAccessibleInterface(WindowOf(*Form1)), all);
  return all;
}

// Searches the whole tree even after a match, so that a duplicate name is noticed. Null therefore
// means either that nothing has the name or that several have it, and only the second case leaves
// a warning.
QAccessibleInterface* Named(const QString& name) {
  QAccessibleInterface* found = nullptr;
  for (QAccessibleInterface* iface : WindowTree()) {
    if (iface->text(QAccessible::Name) == name) {
      if (found != nullptr) {
        qWarning() << "two interfaces are named" << name;
        return nullptr;
      }
      found = iface;
    }
  }
  return found;
}

// The segments as the window names them, A to G and the point.
constexpr std::array<const char*, 8> Segments = {"A", "B", "C", "D", "E", "F", "G", "H (точка)"};

// A missing box gives a marker text instead of a null dereference, so the caller's comparison
// fails with a readable value.
QString BoxText(const char* name) {
  QAccessibleInterface* box = Named(QString::fromUtf8(name));
  return box != nullptr ? box->text(QAccessible::Value) : QStringLiteral("<no box>");
}

}  // namespace

class AccessibilityTest : public testing_support::FormTest {
  Q_OBJECT

 private slots:
  void everyInterfaceAnswersEveryQuestionConsistently() {
    const auto all = WindowTree();
    // The client surface, its 24 controls, the menu bar and its menu at the least.
    QVERIFY(all.size() >= 27);
    for (QAccessibleInterface* iface : all) {
      QVERIFY(iface->isValid());
      // Kept to label the failures below. The queries after it discard their answers: they are
      // made so that a crash or bad memory access in them shows up under the sanitizers.
      const QString name = iface->text(QAccessible::Name);
      (void)iface->text(QAccessible::Description);
      (void)iface->text(QAccessible::Value);
      (void)iface->state();
      (void)iface->relations(QAccessible::AllRelations);
      QAccessibleInterface* parent = iface->parent();
      QVERIFY2(parent != nullptr, qPrintable(name));
      // Parent and child must agree in both directions: the index the parent gives for the child
      // has to lead back to the very same interface.
      const int index = parent->indexOfChild(iface);
      QVERIFY2(index >= 0 && parent->child(index) == iface, qPrintable(name));
      const QRect rect = iface->rect();
      // Hit testing is compared only for items with a visible area, and only where the parent
      // finds some child at the centre. A parent that answers null there is accepted, but one that
      // answers with a different child is not.
      if (!rect.isEmpty() && iface->state().invisible == 0 &&
          parent->childAt(rect.center().x(), rect.center().y())) {
        QCOMPARE(parent->childAt(rect.center().x(), rect.center().y()), iface);
      }
      if (QAccessibleTextInterface* text = iface->textInterface()) {
        const int count = text->characterCount();
        QCOMPARE(text->text(0, count), iface->text(QAccessible::Value));
        // With an empty text this loop does not run, and the selection check after it then expects
        // the range 0 to 0.
        for (int offset = 0; offset < count; ++offset) {
          QVERIFY(!text->characterRect(offset).isEmpty());
          // One run, without attributes, holds every offset: readers split lines into runs.
          int runStart = -1;
          int runEnd = -1;
          QCOMPARE(text->attributes(offset, &runStart, &runEnd), QString());
          QCOMPARE(QPair(runStart, runEnd), QPair(0, count));
        }
        // Selects the whole text, reads the range back and removes it again, leaving no selection
        // for the interfaces visited later.
        text->setSelection(0, 0, count);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(QPair(start, end), QPair(0, count));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
      }
    }
  }

  void cellsStandWhereTheyAreDrawn_data() {
    QTest::addColumn<int>("cell");
    for (int cell = 1; cell <= 8; ++cell) {
      QTest::addRow("Label%d", cell) << cell;
    }
  }
  void cellsStandWhereTheyAreDrawn() {
    QFETCH(int, cell);
    const auto* label =
        dynamic_cast<const vcl::TControl*>(Form1->FindComponent("Label" + std::to_string(cell)));
    QVERIFY(label != nullptr);
    // Cells are numbered from the left and bits from the right: cell 1 is "бит 7, сегмент A", cell
    // 3 is "бит 5, сегмент C", and cell 8 is bit 0 with the point.
    const QString what =
        QStringLiteral("бит %1, сегмент %2")
            .arg(8 - cell)
            .arg(QString::fromUtf8(Segments.at(static_cast<std::size_t>(cell - 1))));
    QAccessibleInterface* iface = Named(what);
    QVERIFY(iface != nullptr);
    // Accessibility rectangles are in screen coordinates, while the label's position is relative
    // to the client surface, hence the mapping.
    QCOMPARE(iface->rect(),
             QRect(SurfaceOf(*Form1)->mapToGlobal(QPoint(label->Left(), label->Top())),
                   QSize(label->Width(), label->Height())));
  }

  void checkedStateFollowsTheCellAndAfterThePaintTheSegment() {
    // The cell's name puts the bit first and the segment's name puts the segment first. The two
    // differ, so Named can tell apart the two items that stand for one bit.
    QAccessibleInterface* cell = Named(QStringLiteral("бит 5, сегмент C"));
    QAccessibleInterface* segment = Named(QStringLiteral("сегмент C, бит 5"));
    QVERIFY(cell != nullptr && segment != nullptr);
    QCOMPARE(cell->role(), QAccessible::CheckBox);
    QCOMPARE(segment->role(), QAccessible::CheckBox);
    QVERIFY(cell->state().checkable && !cell->state().checked);
    QVERIFY(segment->state().checkable && !segment->state().checked);
    // Toggles through the accessibility action instead of a mouse event, the way an assistive tool
    // would.
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(cell->state().checked);  // the caption changed at once
    // The name stays what it was, the value follows the caption.
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("бит 5, сегмент C"));
    QCOMPARE(cell->text(QAccessible::Value), QStringLiteral("1"));
    Settle();  // the segment's colour follows on the paint
    QVERIFY(segment->state().checked);
    // Bit 5 alone is set, so the decimal box must read 2^5 = 32.
    QCOMPARE(BoxText("десятичный код"), QStringLiteral("32"));
  }

  void codeBoxesAreReadOnlyTextThatCannotBeWritten() {
    for (const char* name : {"десятичный код", "шестнадцатеричный код", "двоичный код"}) {
      QAccessibleInterface* box = Named(QString::fromUtf8(name));
      QVERIFY2(box != nullptr, name);
      QCOMPARE(box->role(), QAccessible::EditableText);
      QVERIFY(box->state().readOnly);
      QVERIFY(!box->state().editable);
      QVERIFY(box->editableTextInterface() == nullptr);
      // Writing through the base interface must have no effect either, besides there being no
      // editable text interface to write through.
      box->setText(QAccessible::Value, QStringLiteral("9zzz"));
      QVERIFY(box->text(QAccessible::Value) != QStringLiteral("9zzz"));
    }
  }

  void captionsAreStaticTextThatNameTheirBoxes() {
    const std::pair<const char*, const char*> captions[] = {
        {"DEC", "десятичный код"}, {"HEX", "шестнадцатеричный код"}, {"BIN:", "двоичный код"}};
    for (const auto& [caption, box] : captions) {
      QAccessibleInterface* label = Named(QString::fromUtf8(caption));
      QAccessibleInterface* edit = Named(QString::fromUtf8(box));
      QVERIFY2(label != nullptr && edit != nullptr, caption);
      QCOMPARE(label->role(), QAccessible::StaticText);
      QVERIFY(label->actionInterface() == nullptr);
      // Labelled, asked of the caption, yields what it labels. Label, asked of the box, yields its
      // caption. Both directions must hold exactly one entry, and each must point at the other.
      const auto labelFor = label->relations(QAccessible::Labelled);
      QCOMPARE(labelFor.size(), 1);
      QCOMPARE(labelFor.front().first, edit);
      const auto labelledBy = edit->relations(QAccessible::Label);
      QCOMPARE(labelledBy.size(), 1);
      QCOMPARE(labelledBy.front().first, label);
    }
    // This caption describes the display as a whole and not a box, so it must claim no relation.
    QVERIFY(Named(QStringLiteral("7 сегментник"))->relations(QAccessible::Labelled).isEmpty());
  }

  void theWindowIsAFrame() {
    QCOMPARE(QAccessible::queryAccessibleInterface(WindowOf(*Form1))->role(), QAccessible::Window);
  }
};

// The class with Q_OBJECT is defined in this source, so the moc output has to be included below,
// after the class is complete.
LUMORKA_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
