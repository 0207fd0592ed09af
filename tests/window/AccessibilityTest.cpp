// What a screen reader finds in the window, reached only through Qt's accessibility interfaces:
// names and roles of the cells, segments, boxes, button and menu items, the press actions that
// assistive technology uses instead of the mouse, and the boxes' texts.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <array>
#include <vector>

#include "tests/support/FormTest.h"

using testing_support::BarOf;
using testing_support::Settle;
using testing_support::SurfaceOf;
using testing_support::WindowOf;
using vcl::Application;

namespace {

// Every interface below `root`, depth first.
void Collect(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& all) {
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* child = root->child(i)) {
      all.push_back(child);
      Collect(child, all);
    }
  }
}

std::vector<QAccessibleInterface*> WindowTree() {
  std::vector<QAccessibleInterface*> all;
  Collect(QAccessible::queryAccessibleInterface(WindowOf(*Form1)), all);
  return all;
}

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

void Press(QAccessibleInterface* iface) {
  QAccessibleActionInterface* actions = iface != nullptr ? iface->actionInterface() : nullptr;
  if (actions == nullptr) {
    QFAIL("nothing to press");
  }
  QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  Settle();
}

// The segments as the window names them, A to G and the point.
constexpr std::array<const char*, 8> Segments = {"A", "B", "C", "D", "E", "F", "G", "H (точка)"};

QString BoxText(const char* name) {
  QAccessibleInterface* box = Named(QString::fromUtf8(name));
  return box != nullptr ? box->text(QAccessible::Value) : QStringLiteral("<no box>");
}

}  // namespace

class AccessibilityTest : public testing_support::FormTest {
  Q_OBJECT

 private slots:
  void cellsAreButtonsNamedByBitSegmentAndState_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("decimal");
    for (int cell = 1; cell <= 8; ++cell) {
      QTest::addRow("Label%d", cell)
          << cell
          << QStringLiteral("бит %1, сегмент %2")
                 .arg(8 - cell)
                 .arg(QString::fromUtf8(Segments.at(static_cast<std::size_t>(cell - 1))))
          << QString::number(1 << (8 - cell));
    }
  }
  void cellsAreButtonsNamedByBitSegmentAndState() {
    QFETCH(int, cell);
    QFETCH(QString, what);
    QFETCH(QString, decimal);
    QAccessibleInterface* iface = Named(what + QStringLiteral(": 0"));
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("0"));
    QVERIFY(!iface->state().invisible);
    // Its place on the screen is the cell's.
    const auto* label =
        dynamic_cast<const vcl::TControl*>(Form1->FindComponent("Label" + std::to_string(cell)));
    QVERIFY(label != nullptr);
    QCOMPARE(iface->rect(),
             QRect(SurfaceOf(*Form1)->mapToGlobal(QPoint(label->Left(), label->Top())),
                   QSize(label->Width(), label->Height())));

    Press(iface);
    QCOMPARE(iface->text(QAccessible::Name), what + QStringLiteral(": 1"));
    QCOMPARE(BoxText("десятичный код"), decimal);
    Press(iface);
    QCOMPARE(iface->text(QAccessible::Name), what + QStringLiteral(": 0"));
    QCOMPARE(BoxText("десятичный код"), QStringLiteral("0"));
  }

  void segmentsAreButtonsThatToggleTheirBit() {
    QString bits;
    for (int segment = 1; segment <= 8; ++segment) {
      QAccessibleInterface* iface =
          Named(QStringLiteral("сегмент %1, бит %2")
                    .arg(QString::fromUtf8(Segments.at(static_cast<std::size_t>(segment - 1))))
                    .arg(8 - segment));
      QVERIFY2(iface != nullptr, qPrintable(QString::number(segment)));
      QCOMPARE(iface->role(), QAccessible::Button);
      Press(iface);
    }
    QCOMPARE(BoxText("двоичный код"), QStringLiteral("0b11111111"));
    QCOMPARE(BoxText("шестнадцатеричный код"), QStringLiteral("0xFF"));
    QCOMPARE(BoxText("десятичный код"), QStringLiteral("255"));
  }

  void codeBoxesExposeTheirTextAsReadOnlyEditableText() {
    QAccessibleInterface* box = Named(QStringLiteral("шестнадцатеричный код"));
    QVERIFY(box != nullptr);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QVERIFY(box->state().readOnly);
    QAccessibleTextInterface* text = box->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("0x00"));
  }

  void captionsAreStaticTextWithoutActions() {
    for (const char* caption : {"DEC", "HEX", "BIN:", "7 сегментник"}) {
      QAccessibleInterface* iface = Named(QString::fromUtf8(caption));
      QVERIFY2(iface != nullptr, caption);
      QCOMPARE(iface->role(), QAccessible::StaticText);
      QVERIFY(iface->actionInterface() == nullptr);
    }
  }

  void resetButtonPressedThroughItsActionClearsTheCells() {
    Press(Named(QStringLiteral("бит 0, сегмент H (точка): 0")));
    QCOMPARE(BoxText("десятичный код"), QStringLiteral("1"));
    QAccessibleInterface* reset = Named(QStringLiteral("Сброс"));
    QVERIFY(reset != nullptr);
    QCOMPARE(reset->role(), QAccessible::Button);
    Press(reset);
    // A button pressed this way shows itself pressed for a moment first.
    QTRY_COMPARE(BoxText("десятичный код"), QStringLiteral("0"));
    QVERIFY(Named(QStringLiteral("бит 0, сегмент H (точка): 0")) != nullptr);
  }

  void menuAndItsCommandsAreNamedMenuItems() {
    QAccessibleInterface* file = Named(QStringLiteral("Файл"));
    QVERIFY(file != nullptr);
    QCOMPARE(file->role(), QAccessible::MenuItem);
    QMenu* drop = BarOf(*Form1->MainMenu1)->actions().at(0)->menu();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(drop);
    QVERIFY(menu != nullptr);
    QStringList commands;
    for (int i = 0; i < menu->childCount(); ++i) {
      QCOMPARE(menu->child(i)->role(), QAccessible::MenuItem);
      commands << menu->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(commands, (QStringList{QStringLiteral("Помощ"), QStringLiteral("Закрыть")}));
  }
};

LUMORKA_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
