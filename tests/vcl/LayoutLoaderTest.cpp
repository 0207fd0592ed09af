// Building a form from in-memory layouts: what gets bound, and every way a layout is refused.
#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <functional>

#include "tests/support/QtHandles.h"
#include "tests/support/TestApplication.h"
#include "vcl/LayoutError.h"
#include "vcl/LayoutLoader.h"
#include "vcl/LayoutReader.h"
#include "vcl/PropertyTable.h"
#include "vcl/StandardClasses.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"
#include "vcl/TLabel.h"
#include "vcl/TMainMenu.h"
#include "vcl/TMenuItem.h"
#include "vcl/TPanel.h"

using namespace vcl;

namespace {

// The form that GoodLayout describes. The names in its table match the objects and handlers in
// that text, and the counters show which handlers ran and how often.
class TTestForm : public TForm {
  VCL_CLASS(TTestForm)

 public:
  TLabel* Cell = nullptr;
  TPanel* Segment = nullptr;
  TEdit* Box = nullptr;
  TMainMenu* Bar = nullptr;
  TMenuItem* FileMenu = nullptr;
  TMenuItem* Command = nullptr;

  int cellClicks = 0;
  int paints = 0;
  int commands = 0;
  void CellClick(TObject*) { ++cellClicks; }
  void FormPaint(TObject*) { ++paints; }
  void CommandClick(TObject*) { ++commands; }

  explicit TTestForm(TComponent* owner) : TForm(owner) {}

  // Built on the first call and shared by all forms of this class, so it holds member pointers and
  // no form's own state. An entry added here also needs an object or an event in GoodLayout: the
  // loader refuses a field without an object and a method that no event uses.
  [[nodiscard]] const PublishedTable& PublishedMembers() const override {
    static const Published<TTestForm> table = Published<TTestForm>()
                                                  .Field("Cell", &TTestForm::Cell)
                                                  .Field("Segment", &TTestForm::Segment)
                                                  .Field("Box", &TTestForm::Box)
                                                  .Field("Bar", &TTestForm::Bar)
                                                  .Field("FileMenu", &TTestForm::FileMenu)
                                                  .Field("Command", &TTestForm::Command)
                                                  .Method("CellClick", &TTestForm::CellClick)
                                                  .Method("FormPaint", &TTestForm::FormPaint)
                                                  .Method("CommandClick", &TTestForm::CommandClick);
    return table;
  }

 protected:
  [[nodiscard]] std::string_view LayoutName() const override { return "test.layout"; }
  // The view points into the static string, which must not change while a form is being built from
  // it.
  [[nodiscard]] std::string_view LayoutText() const override { return NextLayout; }

 public:
  // The layout the next form built through the application reads.
  static inline std::string NextLayout;
};

// Runs the loader directly on `text` and leaves NextLayout alone, so an ELayoutError comes
// straight back to the calling test.
void Load(TTestForm& form, const std::string& text) {
  LoadLayout(form, text, form.PublishedMembers(), StandardClasses());
}

// A complete, valid layout; the error cases below each break one line of it.
const char* const GoodLayout = R"(TTestForm TestForm {
  Caption = "Test"
  ClientWidth = 200
  ClientHeight = 100
  Menu = Bar
  OnPaint = FormPaint
  TLabel Cell { Left = 10 Top = 20 Caption = "0" OnClick = CellClick }
  TPanel Segment { Left = 40 Top = 8 Width = 20 Height = 9 Caption = "A" OnClick = CellClick }
  TEdit Box { Left = 80 Top = 8 Width = 100 ReadOnly = true TabOrder = 0 }
  TMainMenu Bar {
    TMenuItem FileMenu {
      Caption = "File"
      TMenuItem Command { Caption = "Go" OnClick = CommandClick }
    }
  }
})";

// Changes the first match only. A text that is not found throws, because the unchanged layout
// would otherwise be loaded and the test would no longer try what its name says.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  if (at == std::string::npos) {
    throw std::logic_error("fixture text not found: " + std::string(from));
  }
  return text.replace(at, from.size(), to);
}

}  // namespace

class LayoutLoaderTest : public QObject {
  Q_OBJECT

 private:
  TTestForm* form_ = nullptr;

  // Builds the form again through the application, from `layout`.
  void Rebuild(const std::string& layout) {
    // The old form goes first, since CreateForm puts the new one into the same pointer. NextLayout
    // has to be set before CreateForm, which builds the form from it.
    Application->DestroyForm(form_);
    TTestForm::NextLayout = layout;
    Application->CreateForm(form_);
  }

 private slots:
  // Qt Test runs init and cleanup around each test function and each data row, so every row of the
  // error table starts with a new form.
  void init() { form_ = TComponent::CreateOwned<TTestForm>(*Application); }
  void cleanup() {
    Application->DestroyForm(form_);
    form_ = nullptr;
  }

  void bindsFieldsHandlersAndTheMenu() {
    Load(*form_, GoodLayout);
    QCOMPARE(form_->Name(), std::string("TestForm"));
    QCOMPARE(form_->Caption(), std::string("Test"));
    QVERIFY(form_->Cell != nullptr && form_->Segment != nullptr && form_->Box != nullptr);
    QCOMPARE(form_->Cell->Caption(), std::string("0"));
    QCOMPARE(form_->Segment->Left(), 40);
    QVERIFY(form_->Box->ReadOnly());
    QCOMPARE(form_->Menu(), form_->Bar);
    QCOMPARE(form_->Command->Caption(), std::string("Go"));
    // Both controls bound to one handler reach it, with themselves as sender.
    form_->Cell->Click();
    form_->Segment->Click();
    QCOMPARE(form_->cellClicks, 2);
    QVERIFY(form_->OnPaint());
    // Calls the bound event directly with the form as sender, so the count does not depend on the
    // window being painted.
    form_->OnPaint()(form_);
    QCOMPARE(form_->paints, 1);
  }

  // Parses the same text a second time and walks the resulting tree, comparing each setting with
  // what the component's property table reports after loading.
  void readsEverySettingBackAsTheLayoutWroteIt() {
    Load(*form_, GoodLayout);
    int compared = 0;
    // A std::function because the lambda calls itself for the children. A failed check inside it
    // leaves only the current call, not the whole test function.
    const std::function<void(const LayoutObject&)> check = [&](const LayoutObject& object) {
      // The root object is the form itself; the others are looked up among the form's components,
      // menu items included.
      TComponent* component =
          object.Name == form_->Name() ? form_ : form_->FindComponent(object.Name);
      QVERIFY2(component != nullptr, object.Name.c_str());
      for (const auto& property : object.Properties) {
        const PropertyEntry* entry = component->Properties().Find(property.Name);
        QVERIFY2(entry != nullptr, property.Name.c_str());
        const LayoutValue& value = property.Value;
        // Get returns text in layout syntax, so the parsed value is brought to the same shape:
        // numbers in decimal, strings through LayoutConvert, and names, such as handlers or true,
        // as they stand. GoodLayout has no set or group, which this conversion does not cover.
        const std::string written =
            value.kind == LayoutValue::Kind::Number   ? std::to_string(value.number)
            : value.kind == LayoutValue::Kind::String ? LayoutConvert<std::string>::Text(value.text)
                                                      : value.text;
        QCOMPARE(QString::fromStdString(entry->Get(*component)), QString::fromStdString(written));
        ++compared;
      }
      for (const auto& child : object.Children) {
        check(child);
      }
    };
    check(ReadLayout(GoodLayout));
    // Five settings on the form, four on Cell, six on Segment, five on Box, one on FileMenu and
    // two on Command make 23. A setting added to GoodLayout changes this number.
    QCOMPARE(compared, 23);
    // A group reads back whole, in the layout's own syntax.
    form_->Cell->SetFont(
        TFont{"Tahoma", -16, {.Bold = true}, clWindowText, TFontCharset::DEFAULT_CHARSET});
    QCOMPARE(QString::fromStdString(form_->Cell->Properties().Find("Font")->Get(*form_->Cell)),
             QStringLiteral("{ Charset = DEFAULT_CHARSET  Color = clWindowText  Height = -16  "
                            "Name = \"Tahoma\"  Style = [fsBold] }"));
  }

  void loadsTheSameLayoutAgainAfterTheFirstFormIsGone() {
    Load(*form_, GoodLayout);
    // Both forms use the one static table, so the second load shows that the first did not use it
    // up or leave anything behind in it.
    Application->DestroyForm(form_);
    form_ = TComponent::CreateOwned<TTestForm>(*Application);
    Load(*form_, GoodLayout);
    QCOMPARE(form_->Segment->Caption(), std::string("A"));
    // Cell, Segment, Box, Bar, FileMenu and Command: the nested menu items count as components of
    // the form too.
    QCOMPARE(form_->ComponentCount(), 6);
  }

  void scalesByTheWindowFontsLineHeight() {
    // Laid out where the window font's line was twice as high as it is here: everything halves.
    const int lineHeight = QFontMetrics(testing_support::WindowOf(*form_)->font()).height();
    Rebuild(Replace(GoodLayout, "OnPaint = FormPaint",
                    "OnPaint = FormPaint TextHeight = " + std::to_string(2 * lineHeight)));
    // After loading, TextHeight gives the line height in use here, not the doubled one from the
    // text. The ratio of the two is one half, so Left 40 becomes 20 and the client width 200
    // becomes 100.
    QCOMPARE(form_->TextHeight(), lineHeight);
    QCOMPARE(form_->Segment->Left(), 20);
    QCOMPARE(form_->Segment->Width(), 10);
    QCOMPARE(form_->Segment->Height(), 5);  // 4.5 rounds up
    QCOMPARE(form_->Box->Left(), 40);
    QCOMPARE(form_->ClientWidth(), 100);
    QCOMPARE(form_->ClientHeight(), 50);
    QCOMPARE(testing_support::SurfaceOf(*form_)->size(), QSize(100, 50));
  }

  void keepsEverythingWhereTheLineHeightMatches() {
    const int lineHeight = QFontMetrics(testing_support::WindowOf(*form_)->font()).height();
    Rebuild(Replace(GoodLayout, "OnPaint = FormPaint",
                    "OnPaint = FormPaint TextHeight = " + std::to_string(lineHeight)));
    // With equal line heights the ratio is one, so even the odd height 9 comes through unrounded.
    QCOMPARE(form_->Segment->Left(), 40);
    QCOMPARE(form_->Segment->Height(), 9);
    QCOMPARE(testing_support::SurfaceOf(*form_)->size(), QSize(200, 100));
    // The layout does not say Visible: the window stays hidden.
    QVERIFY(!form_->Visible());
  }

  void refusesBadLayouts_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("problem");
    QTest::newRow("wrong form class")
        << "TTestForm TestForm"
        << "TOther TestForm" << 1 << 1 << "describes a TOther, not a TTestForm";
    QTest::newRow("unknown class") << "TLabel Cell"
                                   << "TLable Cell" << 7 << 3 << "unknown class \"TLable\"";
    QTest::newRow("unknown property")
        << "Left = 10 Top = 20"
        << "Left = 10 Tpo = 20" << 7 << 27 << "TLabel has no property \"Tpo\"";
    QTest::newRow("property of another class")
        << "ReadOnly = true"
        << "Checked = true" << 9 << 45 << "TEdit has no property \"Checked\"";
    QTest::newRow("unknown handler")
        << "OnClick = CellClick }\n  TPanel"
        << "OnClick = CelClick }\n  TPanel" << 7 << 60 << "no published method \"CelClick\"";
    QTest::newRow("handler is a string")
        << "OnPaint = FormPaint"
        << "OnPaint = \"FormPaint\"" << 6 << 13 << "expected a name, found a string";
    QTest::newRow("number for a string")
        << "Caption = \"Test\""
        << "Caption = 5" << 2 << 13 << "expected a string, found a number";
    QTest::newRow("negative width") << "Width = 20 Height"
                                    << "Width = -20 Height" << 8 << 46 << "outside 0 .. 32767";
    QTest::newRow("unknown enum value") << "ReadOnly = true"
                                        << "ReadOnly = yes" << 9 << 56 << "unknown value \"yes\"";
    QTest::newRow("field of another class") << "TPanel Segment"
                                            << "TLabel Segment" << 8 << 3 << "cannot hold a TLabel";
    QTest::newRow("no such field") << "TEdit Box"
                                   << "TEdit Box2" << 9 << 3 << "has no published field \"Box2\"";
    // The field Cell is a TLabel and this object a TEdit, but the repeated name is what gets
    // reported, at the second object.
    QTest::newRow("second object of one name")
        << "TEdit Box {"
        << "TEdit Cell {" << 9 << 3 << "a second object named \"Cell\"";
    QTest::newRow("menu names no component")
        << "Menu = Bar"
        << "Menu = Bra" << 5 << 10 << "no component named \"Bra\"";
    QTest::newRow("menu names a label")
        << "Menu = Bar"
        << "Menu = Cell" << 5 << 10 << "\"Cell\" is not a TMainMenu";
    // Closes Bar at once, which leaves FileMenu directly inside the form. The braces still
    // balance, so the text parses and the refusal comes from the rule on which class may hold
    // which.
    QTest::newRow("item outside a menu")
        << "  TMainMenu Bar {\n    TMenuItem FileMenu {\n      Caption = \"File\"\n      TMenuItem "
           "Command { Caption = \"Go\" OnClick = CommandClick }\n    }\n  }"
        << "  TMainMenu Bar { }\n  TMenuItem FileMenu {\n      Caption = \"File\"\n      TMenuItem "
           "Command { Caption = \"Go\" OnClick = CommandClick }\n    }"
        << 11 << 3 << "a TTestForm cannot hold a TMenuItem";
    // Inner stands inside Cell, yet its field is sought in the form: objects at every depth bind
    // to the form's own table.
    QTest::newRow("object without a field")
        << "Caption = \"0\" OnClick = CellClick }"
        << "Caption = \"0\" OnClick = CellClick TLabel Inner { } }" << 7 << 70
        << "TTestForm has no published field \"Inner\"";
    QTest::newRow("font setting unknown")
        << "Caption = \"Test\""
        << "Font = { Size = 8 }" << 2 << 12 << "unknown font setting \"Size\"";
    // The position is that of the opening bracket at column 20, not of the style name after it.
    QTest::newRow("font style unknown")
        << "Caption = \"Test\""
        << "Font = { Style = [fsHuge] }" << 2 << 20 << "unknown font style \"fsHuge\"";
    QTest::newRow("field left empty")
        << "  TEdit Box { Left = 80 Top = 8 Width = 100 ReadOnly = true TabOrder = 0 }\n"
        << "" << 1 << 1 << "no object for the field \"Box\"";
    QTest::newRow("handler never bound") << " OnClick = CommandClick"
                                         << "" << 1 << 1 << "binds no event to \"CommandClick\"";
  }

  void refusesBadLayouts() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, problem);
    // Outside the try block, so a fixture text that is not found is not taken for a refused
    // layout.
    const std::string text = Replace(GoodLayout, from.toStdString(), to.toStdString());
    try {
      Load(*form_, text);
      QFAIL("the layout was accepted");
    } catch (const ELayoutError& error) {
      const QString message = QString::fromStdString(error.what());
      QVERIFY2(message.contains(problem), qPrintable(message));
      QCOMPARE(error.Line(), line);
      QCOMPARE(error.Column(), column);
    }
  }
};

LUMORKA_TEST_MAIN(LayoutLoaderTest)
#include "LayoutLoaderTest.moc"
