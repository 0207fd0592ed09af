#pragma once
// The native side of TEdit: a line edit that selects all its text when the focus arrives other
// than by a mouse click, hides its selection while unfocused, and when read-only still shows a
// (steady) caret.

#include <QLineEdit>

namespace vcl::native {

class EditWidget : public QLineEdit {
 public:
  EditWidget();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vcl::native
