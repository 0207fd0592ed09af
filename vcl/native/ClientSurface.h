#pragma once
#include <QWidget>

#include "vcl/native/ClickTracker.h"

namespace vcl {
class TForm;
class TLabel;
}  // namespace vcl

namespace vcl::native {

// The client area: fills itself with the form's colour where asked, runs the form's paint
// handler once per paint, then draws the labels; hit-tests labels for clicks and the pointer.
class ClientSurface : public QWidget {
 public:
  ClientSurface(TForm& form, QWidget* parent);

  [[nodiscard]] TForm& Form() const { return form_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  [[nodiscard]] TLabel* LabelAt(QPoint point) const;

  TForm& form_;
  ClickTracker<TLabel> clicks_;
};

}  // namespace vcl::native
