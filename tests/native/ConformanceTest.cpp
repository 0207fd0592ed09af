// What every native floor must do, told only through the native interfaces and the input seam
// (NativeInput.h): a form with a panel, a graphic item, boxes and a button, clicked, painted,
// tabbed through and typed into; a menu command; a message box. The next floor runs this group
// unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/native/NativeInput.h"
#include "vcl/native/Canvas.h"
#include "vcl/native/MessageBox.h"
#include "vcl/native/NativeApplication.h"
#include "vcl/native/NativeButton.h"
#include "vcl/native/NativeEdit.h"
#include "vcl/native/NativeFont.h"
#include "vcl/native/NativeForm.h"
#include "vcl/native/NativeMenuBar.h"
#include "vcl/native/NativeMenuItem.h"
#include "vcl/native/NativePanel.h"
#include "vcl/native/host/ClickTarget.h"
#include "vcl/native/host/FormHost.h"
#include "vcl/native/host/GraphicItem.h"

namespace {

using namespace vcl;
using namespace vcl::native;
using conformance::Key;
using conformance::NativeInput;

// Builds a small form of native controls for each test, drives it with simulated input and checks
// what comes back through callbacks. Target counts clicks, while Host and Item write their paints
// into one shared list, so that their order shows. The fixture ties these recorders to the form,
// panel and button. A test acts through NativeInput, calls Settle so that waiting events and
// paints arrive, and then reads counts, texts or focus. main keeps the application object alive
// for the whole run.
struct Target final : ClickTarget {
  int clicks = 0;
  std::function<void()> onClick;
  [[nodiscard]] bool Clickable() const override { return true; }
  void Clicked() override {
    ++clicks;
    if (onClick) {
      onClick();
    }
  }
};

// The form's side: it writes down each paint, in the order they come.
struct Host final : FormHost {
  // Paint uses this pointer unchecked, so SetUp sets it before the form exists.
  std::vector<std::string>* paints = nullptr;
  void Paint() override { paints->push_back("form"); }
  void Activated() override {}
  void CloseRequested() override {}
  void DensityChanged(int /*pixelsPerInch*/) override {}
};

struct Item final : GraphicItem {
  Target target;
  // Covers x and y from 10 to 29, clear of the panel, which starts at x 60; the click test relies
  // on that gap.
  TRect bounds{10, 10, 20, 20};
  std::vector<std::string>* paints = nullptr;
  [[nodiscard]] ClickTarget& ClickHandler() override { return target; }
  [[nodiscard]] TRect Bounds() const override { return bounds; }
  [[nodiscard]] TCursor PointerShape() const override { return TCursor::crHandPoint; }
  void Paint(Canvas& canvas) const override {
    paints->push_back("item");
    canvas.FillRect(bounds, clLime);
  }
  [[nodiscard]] AccessibleDescription Describe() const override {
    return {"item", "", "", false, false, nullptr};
  }
};

class Conformance : public testing::Test {
 protected:
  void SetUp() override {
    host.paints = &paints;
    item.paints = &paints;
    form = NativeForm::Create(host);
    form->SetFont(font);
    form->SetClientSize({200, 120});
    form->AddGraphic(item);
    panel = NativePanel::Create(panelTarget);
    panel->PlaceOn(*form);
    panel->SetBounds({60, 10, 30, 20});
    for (auto* edit : {&first, &second}) {
      *edit = NativeEdit::Create();
      (*edit)->PlaceOn(*form);
      (*edit)->SetFocusable(true);
    }
    first->SetBounds({10, 50, 80, 20});
    second->SetBounds({100, 50, 80, 20});
    button = NativeButton::Create(buttonTarget);
    button->PlaceOn(*form);
    button->SetFocusable(true);
    button->SetBounds({10, 80, 60, 24});
    button->SetCaption("OK");
    // Each call links one pair, so the two together give the chain first, second, button.
    SetTabOrder(*first, *second);
    SetTabOrder(*second, *button);
    form->Show(ShowState::Normal, true);
    // Lets the first showing paint now, so each test starts with a painted form and a list that
    // already holds entries.
    input->Settle();
  }

  std::unique_ptr<NativeInput> input = NativeInput::Create();
  NativeFont font{TFont{}};
  std::vector<std::string> paints;
  // The recorders are declared before the form and controls that are given references to them.
  // Members are destroyed in reverse order, so the controls and the form go first.
  Host host;
  Item item;
  Target panelTarget;
  Target buttonTarget;
  std::unique_ptr<NativeForm> form;
  std::unique_ptr<NativePanel> panel;
  std::unique_ptr<NativeEdit> first;
  std::unique_ptr<NativeEdit> second;
  std::unique_ptr<NativeButton> button;
};

TEST_F(Conformance, TheFormPaintsBeforeItsGraphicItemsAndEachPaintRunsOnce) {
  ASSERT_TRUE(form->Visible());
  ASSERT_FALSE(paints.empty()) << "the first showing painted nothing";
  EXPECT_EQ(paints.front(), "form");
  // The form's paint, then its items, every time.
  for (std::size_t i = 0; i < paints.size(); i += 2) {
    EXPECT_EQ(paints[i], "form");
    // A form paint without its item paint leaves an odd count: with three entries, i is 2 and 3 <
    // 3 fails here, before paints[3] is read.
    ASSERT_LT(i + 1, paints.size());
    EXPECT_EQ(paints[i + 1], "item");
  }
}

TEST_F(Conformance, ManyInvalidationsWaitingTogetherMakeOnePaint) {
  paints.clear();
  // Shows that nothing is left over from the first showing, so the paint counted below can come
  // only from the strips.
  input->Settle();
  EXPECT_TRUE(paints.empty()) << "a paint with nothing marked";
  // Five strips across the item: the item is drawn in the one paint they make.
  for (int i = 0; i < 5; ++i) {
    // The strips start at x 0, 10, 20, 30 and 40 and are 10 wide; the second and third cross the
    // item. Painting for each strip separately would leave more than the two entries expected.
    form->InvalidateRect({i * 10, 10, 10, 10});
  }
  input->Settle();
  EXPECT_EQ(paints, (std::vector<std::string>{"form", "item"}));
}

TEST_F(Conformance, ClicksReachThePanelAndTheGraphicItemUnderThePointOnly) {
  input->Click(*form, 70, 20);  // the panel
  input->Settle();
  input->Click(*form, 15, 15);  // the item
  input->Settle();
  input->Click(*form, 150, 100);  // neither
  input->Settle();
  EXPECT_EQ(panelTarget.clicks, 1);
  EXPECT_EQ(item.target.clicks, 1);
  EXPECT_EQ(buttonTarget.clicks, 0);
}

TEST_F(Conformance, TabFollowsTheTabOrderAndSpacePressesTheFocusedButton) {
  // Puts the focus at the head of the chain; the Tab presses below go to whatever holds the focus,
  // so each step depends on the one before.
  first->SetFocus(FocusReason::Program);
  input->Settle();
  ASSERT_TRUE(first->HasFocus());
  EXPECT_TRUE(form->HasFocusedControl());
  input->Press(*form, Key::Tab);
  input->Settle();
  EXPECT_TRUE(second->HasFocus());
  input->Press(*form, Key::Tab);
  input->Settle();
  EXPECT_TRUE(button->HasFocus());
  input->Press(*form, Key::Space);
  input->Settle();
  EXPECT_EQ(buttonTarget.clicks, 1);
  // The panel takes no focus: a click on it leaves the focus where it was.
  input->Click(*form, 70, 20);
  input->Settle();
  EXPECT_TRUE(button->HasFocus());
}

TEST_F(Conformance, AReadOnlyBoxTakesTheFocusButNoTypedText) {
  first->SetText("0x00");
  first->SetReadOnly(true);
  first->SetFocus(FocusReason::Program);
  input->Settle();
  ASSERT_TRUE(first->HasFocus());
  // The box must keep its old text here, yet still accept SetText from the program afterwards:
  // read-only stops the user, not the code.
  input->Type(*form, "12");
  input->Settle();
  EXPECT_EQ(first->Text(), "0x00");
  EXPECT_TRUE(first->ReadOnly());
  first->SetText("0x20");
  EXPECT_EQ(first->Text(), "0x20");
  // A box that is not read-only takes what is typed.
  second->SetFocus(FocusReason::Program);
  input->Settle();
  // The counterpart of the read-only case: it shows that typed text does reach a box, so the
  // unchanged text above is not just lost input. This box was never given a text, so "ab" is all
  // it holds.
  input->Type(*form, "ab");
  input->Settle();
  EXPECT_EQ(second->Text(), "ab");
}

TEST_F(Conformance, AMenuCommandIsDeliveredOnceItsMenuHasClosed) {
  Target fileTarget;
  Target commandTarget;
  // Starts as true so that a command that never arrives fails the check below as well; only a
  // click that finds no menu open turns it false.
  bool menuOpenAtCommand = true;
  commandTarget.onClick = [&] { menuOpenAtCommand = input->MenuOpen(); };
  const std::unique_ptr<NativeMenuBar> bar = NativeMenuBar::Create();
  const std::unique_ptr<NativeMenuItem> file = NativeMenuItem::Create(fileTarget);
  const std::unique_ptr<NativeMenuItem> command = NativeMenuItem::Create(commandTarget);
  file->SetCaption("&File");
  command->SetCaption("&Close");
  file->Add(*command);
  bar->Add(*file);
  form->SetMenu(bar.get());
  input->Settle();
  input->ChooseMenuCommand(*form, 0, 0);
  input->Settle();
  EXPECT_EQ(commandTarget.clicks, 1);
  EXPECT_FALSE(menuOpenAtCommand);
  EXPECT_EQ(command->Caption(), "&Close");
  // The bar and its items are locals and end with this test, while the form lives on in the
  // fixture, so the form has to let go of the bar first.
  form->SetMenu(nullptr);
}

TEST_F(Conformance, AMessageBoxShowsItsTitleAndTextAndReturnsOnceDismissed) {
  std::string title;
  std::string text;
  // Has to be arranged before RunMessageBox, which returns only once the box is dismissed. The
  // callback writes to title and text by reference, and both outlive the call.
  input->AnswerNextMessageBox([&](std::string shownTitle, std::string shownText) {
    title = std::move(shownTitle);
    text = std::move(shownText);
  });
  RunMessageBox("Conformance", "Hello", MessageIcon::None);
  EXPECT_EQ(title, "Conformance");
  EXPECT_EQ(text, "Hello");
  EXPECT_TRUE(form->Visible());
}

}  // namespace

int main(int argc, char** argv) {
  // Takes GoogleTest's own flags out of argv before the application is given the program name.
  testing::InitGoogleTest(&argc, argv);
  // The toolkit started as the process stands, the program unnamed.
  const std::unique_ptr<NativeApplication> application =
      NativeApplication::Create({}, argc > 0 ? argv[0] : nullptr, "Conformance");
  return RUN_ALL_TESTS();
}
