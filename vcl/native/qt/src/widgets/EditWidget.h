#pragma once
// The native text box: a line edit that selects all its text when the focus arrives other than by
// a mouse click, hides its selection while unfocused, and when read-only still shows a (steady)
// caret. No input method writes into a read-only box.

#include <QLineEdit>

#include "vcl/native/NativeEdit.h"
#include "widgets/ControlWidget.h"

namespace vcl::native {

class EditWidget : public ControlWidget<QLineEdit, NativeEdit> {
 public:
  EditWidget();

  [[nodiscard]] std::string Text() const override;
  void SetText(std::string_view text) override;
  [[nodiscard]] bool ReadOnly() const override { return isReadOnly(); }
  void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
  void SetColors(TColor face, TColor text) override;

 protected:
  static constexpr int EdgeWidth = 2;

  void focusInEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vcl::native
