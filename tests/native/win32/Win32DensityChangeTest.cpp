// The program's window on the Win32 floor, moved to a screen of another density. A per-monitor
// aware program is told so by WM_DPICHANGED and scales itself: the window lays itself out again
// by the window font's line there, goes where Windows puts it, clicks where its cells now are,
// and is back at exactly the layout's places when it comes back.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "vcl/native/WindowsApi.h"

#include "tests/native/NativeInput.h"
#include "vcl/TApplication.h"
#include "vcl/TControl.h"
#include "vcl/native/NativeFont.h"
#include "vcl/native/Win32Access.h"
#include "window/Unit1.h"

namespace vcl {
void PrintTo(const TRect& rect, std::ostream* out) {
  *out << rect.Left << "," << rect.Top << " " << rect.Width << "x" << rect.Height;
}
}  // namespace vcl

namespace {

using vcl::Application;
using vcl::TRect;

std::vector<TRect> Places() {
  std::vector<TRect> places;
  for (int i = 0; i < Form1->ComponentCount(); ++i) {
    if (const auto* control = dynamic_cast<const vcl::TControl*>(Form1->Components(i))) {
      places.push_back(control->BoundsRect());
    }
  }
  return places;
}

vcl::TSize ClientOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

class DensityChange : public testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(Form1);
    input->Settle();
    window = vcl::native::Win32Window(Form1->Handle());
  }
  void TearDown() override {
    Application->DestroyForm(Form1);
    Form1 = nullptr;
  }

  // What Windows sends when the window has gone to a screen of `density`, with the place it
  // suggests for it.
  void MoveToScreenOf(int density, RECT suggested) {
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(density, density),
                 reinterpret_cast<LPARAM>(&suggested));
    input->Settle();
  }

  std::unique_ptr<conformance::NativeInput> input = conformance::NativeInput::Create();
  HWND window = nullptr;
};

TEST_F(DensityChange, TheWindowLaysItselfOutForTheNewDensityAndBackExactly) {
  const std::vector<TRect> layout = Places();
  ASSERT_EQ(ClientOf(window), (vcl::TSize{391, 235}));
  ASSERT_EQ(Form1->TextHeight(), 13);

  MoveToScreenOf(144, {40, 30, 640, 430});
  // -11 pixels at 96 per inch are as many points at 144; the layout scales by the line they give.
  EXPECT_EQ(Form1->Font().Height, -17);
  const int line = vcl::native::NativeFont(Form1->Font()).LineHeight();
  ASSERT_GT(line, 13);
  EXPECT_EQ(Form1->TextHeight(), line);
  const vcl::TSize scaled{vcl::MulDiv(391, line, 13), vcl::MulDiv(235, line, 13)};
  EXPECT_EQ((vcl::TSize{Form1->ClientWidth(), Form1->ClientHeight()}), scaled);
  EXPECT_EQ(ClientOf(window), scaled);
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 30);
  const std::vector<TRect> moved = Places();
  ASSERT_EQ(moved.size(), layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    EXPECT_EQ(moved[i].Left, vcl::MulDiv(layout[i].Left, line, 13)) << "control " << i;
    EXPECT_EQ(moved[i].Top, vcl::MulDiv(layout[i].Top, line, 13)) << "control " << i;
  }
  // Segment C, then its cell, clicked where they now are: the bit goes on, then off.
  const auto clickMiddleOf = [&](const vcl::TControl& control) {
    const TRect place = control.BoundsRect();
    input->Click(Form1->Handle(), place.Left + place.Width / 2, place.Top + place.Height / 2);
    input->Settle();
  };
  clickMiddleOf(*Form1->Panel3);
  EXPECT_EQ(Form1->Label3->Caption(), "1");
  EXPECT_EQ(Form1->Edit1->Text(), "32");
  clickMiddleOf(*Form1->Label3);
  EXPECT_EQ(Form1->Label3->Caption(), "0");

  MoveToScreenOf(96, {40, 30, 440, 330});
  EXPECT_EQ(Form1->Font().Height, -11);
  EXPECT_EQ(Form1->TextHeight(), 13);
  EXPECT_EQ(ClientOf(window), (vcl::TSize{391, 235}));
  EXPECT_EQ(Places(), layout);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const vcl::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
