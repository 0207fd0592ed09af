// The Win32 floor follows the system's colours while it runs: when the user changes them, the
// form, a panel of the face colour and a read-only box paint again in the new ones, and lime
// stays lime.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "vcl/native/WindowsApi.h"

#include "vcl/native/Canvas.h"
#include "vcl/native/NativeApplication.h"
#include "vcl/native/NativeEdit.h"
#include "vcl/native/NativeFont.h"
#include "vcl/native/NativeForm.h"
#include "vcl/native/NativePanel.h"
#include "vcl/native/Win32Access.h"
#include "vcl/native/host/ClickTarget.h"
#include "vcl/native/host/FormHost.h"
#include "vcl/native/host/GraphicItem.h"

namespace {

using namespace vcl;
using namespace vcl::native;

// Stands in where the item and the panel must name a click handler; the test sends no clicks, so
// an empty handler is enough.
struct Target final : ClickTarget {
  [[nodiscard]] bool Clickable() const override { return true; }
  void Clicked() override {}
};

struct Host final : FormHost {
  void Paint() override {}
  void Activated() override {}
  void CloseRequested() override {}
  void DensityChanged(int /*pixelsPerInch*/) override {}
};

// A lit segment drawn by the form.
struct LimeItem final : GraphicItem {
  Target target;
  [[nodiscard]] ClickTarget& ClickHandler() override { return target; }
  [[nodiscard]] TRect Bounds() const override { return {10, 10, 20, 20}; }
  [[nodiscard]] TCursor PointerShape() const override { return TCursor::crDefault; }
  void Paint(Canvas& canvas) const override { canvas.FillRect(Bounds(), clLime); }
  [[nodiscard]] AccessibleDescription Describe() const override {
    return {"item", "", "", false, false, nullptr};
  }
};

// Repeated because handling one message can post others, as a colour change leads to paints; a
// chain longer than four rounds would not be finished here.
void Settle() {
  for (int round = 0; round < 4; ++round) {
    DeliverWaitingMessages();
  }
}

// What a window shows at a point of its client area.
COLORREF PixelOf(HWND window, int x, int y) {
  // GetPixel gives CLR_INVALID for a point outside the clipping region, so a bad point fails the
  // comparison instead of passing for a colour.
  const HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return pixel;
}

// The order is shared: index 0 is the face and index 1 the window colour in `before` and `after`
// too.
constexpr std::array<int, 2> Changed = {COLOR_BTNFACE, COLOR_WINDOW};

class SystemColours : public testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything that can fail, because TearDown runs even after a failed assertion in
    // SetUp and writes these values back.
    for (std::size_t i = 0; i < Changed.size(); ++i) {
      before[i] = GetSysColor(Changed[i]);
    }
    form = NativeForm::Create(host);
    form->SetFont(font);
    form->SetColor(clBtnFace);
    form->SetClientSize({200, 120});
    form->AddGraphic(item);
    panel = NativePanel::Create(panelTarget);
    panel->PlaceOn(*form);
    panel->SetBounds({60, 10, 30, 20});
    panel->SetColors(clBtnFace, clBtnText);
    box = NativeEdit::Create();
    box->PlaceOn(*form);
    box->SetBounds({10, 50, 80, 20});
    box->SetColors(clWindow, clWindowText);
    box->SetReadOnly(true);
    form->Show(ShowState::Normal, true);
    Settle();
    const HWND window = Win32Window(*form);
    // ChildWindowFromPointEx returns the parent itself where no child lies, hence the two checks
    // below. {70, 20} falls in the panel, which starts at {60, 10}, and {20, 60} in the box, which
    // starts at {10, 50}.
    panelWindow = ChildWindowFromPointEx(window, POINT{70, 20}, CWP_SKIPINVISIBLE);
    boxWindow = ChildWindowFromPointEx(window, POINT{20, 60}, CWP_SKIPINVISIBLE);
    ASSERT_NE(panelWindow, window);
    ASSERT_NE(boxWindow, window);
  }

  // SetSysColors changes the whole desktop, not just this process, so the old colours must go back
  // whatever the test's outcome.
  void TearDown() override { SetSysColors(Changed.size(), Changed.data(), before.data()); }

  // Members are destroyed in reverse order, so the font, host, item and target declared here
  // outlive the form and panel that were handed them.
  NativeFont font{TFont{}};
  Host host;
  LimeItem item;
  Target panelTarget;
  std::unique_ptr<NativeForm> form;
  std::unique_ptr<NativePanel> panel;
  std::unique_ptr<NativeEdit> box;
  HWND panelWindow = nullptr;
  HWND boxWindow = nullptr;
  std::array<COLORREF, 2> before{};
};

TEST_F(SystemColours, AChangeRepaintsTheFaceAndTheBoxesInTheNewColoursAndLimeStays) {
  const HWND window = Win32Window(*form);
  const auto seen = [&] {
    // In order: bare form clear of every child, the middle of the 30 by 20 panel, the inside of
    // the empty box, and the lime item.
    return std::array<COLORREF, 4>{PixelOf(window, 150, 100), PixelOf(panelWindow, 15, 10),
                                   PixelOf(boxWindow, 60, 8), PixelOf(window, 15, 15)};
  };
  constexpr COLORREF Lime = RGB(0, 255, 0);
  ASSERT_EQ(seen(), (std::array<COLORREF, 4>{before[0], before[0], before[1], Lime}));

  const std::array<COLORREF, 2> after = {RGB(0x20, 0x40, 0x80), RGB(0xC0, 0xA0, 0x10)};
  // Were a new colour equal to the old one, the last comparison would hold without any repaint.
  ASSERT_NE(after[0], before[0]);
  ASSERT_NE(after[1], before[1]);
  ASSERT_TRUE(SetSysColors(Changed.size(), Changed.data(), after.data()));
  Settle();
  EXPECT_EQ(seen(), (std::array<COLORREF, 4>{after[0], after[0], after[1], Lime}));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const std::unique_ptr<NativeApplication> application =
      NativeApplication::Create({}, argc > 0 ? argv[0] : nullptr, "SystemColours");
  return RUN_ALL_TESTS();
}
