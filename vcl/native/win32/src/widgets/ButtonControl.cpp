// A push button: Windows' BUTTON. Its click comes to the form as BN_CLICKED, from the mouse, or
// from Space or Enter while it has the focus (the dialog manager's keys).
#include "text/WideText.h"
#include "vcl/native/FailureGuard.h"
#include "vcl/native/NativeButton.h"
#include "vcl/native/host/ClickTarget.h"
#include "widgets/ChildWindow.h"

namespace vcl::native {
namespace {

class ButtonControl final : public ChildControl<NativeButton> {
 public:
  explicit ButtonControl(ClickTarget& target)
      : ChildControl(L"BUTTON", BS_PUSHBUTTON, 0), target_(target) {}

  [[nodiscard]] std::string Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override {
    caption_ = caption;
    SetWindowTextW(Handle(), Wide(caption).c_str());
  }

  void Command(WORD code) override {
    if (code == BN_CLICKED) {
      Deliver([this] { target_.Clicked(); });
    }
  }

  void EnterPressed() override {
    Deliver([this] { target_.Clicked(); });
  }

  // A button draws its own face; the form's colour shows around it.
  HBRUSH Background(HDC /*dc*/) override { return nullptr; }

 private:
  ClickTarget& target_;
  std::string caption_;
};

}  // namespace

std::unique_ptr<NativeButton> NativeButton::Create(ClickTarget& target) {
  return std::make_unique<ButtonControl>(target);
}

}  // namespace vcl::native
