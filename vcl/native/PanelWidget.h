#pragma once
// The native side of TPanel: paints bevel, fill and caption, and turns a left press and release
// over itself into a click.

#include <QWidget>

#include "vcl/native/ClickTracker.h"

namespace vcl {
class TPanel;
}

namespace vcl::native {

class PanelWidget : public QWidget {
 public:
  explicit PanelWidget(TPanel& panel);

  [[nodiscard]] TPanel& Panel() const { return panel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TPanel& panel_;
  ClickTracker<TPanel> clicks_;
};

}  // namespace vcl::native
