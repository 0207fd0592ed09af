/*
 * Declares the widget behind NativePanel: the setters fill the kept caption, colours and toggle
 * state, the paint reads the first two, and the mouse handlers share one click tracker that leads
 * to the target.
 */
#pragma once
// The native panel: paints bevel, fill and caption, and turns a left press and release over
// itself into a click.

#include <QString>
#include <QWidget>

#include "vcl/native/NativePanel.h"
#include "widgets/ClickTracker.h"
#include "widgets/ControlWidget.h"

namespace vcl::native {

class PanelWidget : public ControlWidget<QWidget, NativePanel> {
 public:
  explicit PanelWidget(ClickTarget& target);

  void SetCaption(std::string_view caption) override;
  void SetColors(TColor face, TColor text) override;
  void SetToggleState(bool toggle, bool checked) override;

  [[nodiscard]] ClickTarget& Target() const { return target_; }
  [[nodiscard]] const QString& Caption() const { return caption_; }
  [[nodiscard]] bool Toggle() const { return toggle_; }
  [[nodiscard]] bool Checked() const { return checked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Held by reference and not owned, so the target must outlive the panel.
  ClickTarget& target_;
  ClickTracker<ClickTarget> clicks_;
  QString caption_;
  // System colours, looked up in the palette at each paint, so they follow the theme.
  TColor face_ = clBtnFace;
  TColor text_ = clWindowText;
  bool toggle_ = false;
  bool checked_ = false;
};

}  // namespace vcl::native
