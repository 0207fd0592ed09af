#pragma once
// What the conformance group needs of a native floor beyond its interfaces: input as a user gives
// it, and a way to let the event loop deliver what waits. Each floor implements it for its tests
// (the Qt floor in qt/QtNativeInput.cpp); the group itself knows no toolkit.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vcl/TRect.h"

namespace vcl::native {
class NativeForm;
}

namespace conformance {

enum class Key { Tab, Space, Return, Escape };

class NativeInput {
 public:
  virtual ~NativeInput() = default;
  // The floor's own.
  static std::unique_ptr<NativeInput> Create();

  // Lets the event loop deliver everything that waits now, paints included.
  virtual void Settle() = 0;
  // A left press and release at `x`, `y` of the form's client area.
  virtual void Click(vcl::native::NativeForm& form, int x, int y) = 0;
  // A key pressed and released, to whatever has the keyboard focus in the form's window.
  virtual void Press(vcl::native::NativeForm& form, Key key) = 0;
  // Text typed, to whatever has the keyboard focus in the form's window.
  virtual void Type(vcl::native::NativeForm& form, std::string_view text) = 0;
  // Opens the drop-down of the menu bar's item `menu` (from 0) with the mouse and chooses its
  // command `command` (from 0) with the mouse.
  virtual void ChooseMenuCommand(vcl::native::NativeForm& form, int menu, int command) = 0;
  // Whether a menu (a drop-down or any other pop-up) is open now.
  [[nodiscard]] virtual bool MenuOpen() const = 0;
  // From now on, the next message box shown is told to `seen` (its title and text) and dismissed
  // by Return.
  virtual void AnswerNextMessageBox(std::function<void(std::string, std::string)> seen) = 0;
};

}  // namespace conformance
