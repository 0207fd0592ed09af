/*
 * Keeps what the panel shows, asks for a repaint only when that differs, and draws everything from
 * the kept values. Presses and double clicks go to the click tracker together with the target, and
 * the release asks the tracker whether they make a click. The toggle state does not enter the
 * paint; a change of it is announced to assistive technology instead.
 */
#include "widgets/PanelWidget.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include "vcl/native/FailureGuard.h"
#include "vcl/native/host/ClickTarget.h"

namespace vcl::native {

std::unique_ptr<NativePanel> NativePanel::Create(ClickTarget& target) {
  return std::make_unique<PanelWidget>(target);
}

PanelWidget::PanelWidget(ClickTarget& target) : target_(target) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // it fills every pixel itself
}

void PanelWidget::SetCaption(std::string_view caption) {
  const QString value = ToQString(caption);
  if (value != caption_) {
    caption_ = value;
    update();
  }
}

void PanelWidget::SetColors(TColor face, TColor text) {
  if (face != face_ || text != text_) {
    face_ = face;
    text_ = text;
    update();
  }
}

void PanelWidget::SetToggleState(bool toggle, bool checked) {
  // Worked out before the fields are overwritten. Going from (false, false) to (true, true) is
  // announced, a repeat is not, and nothing is while toggle is false.
  const bool changed = toggle && checked != checked_;
  toggle_ = toggle;
  checked_ = checked;
  if (changed && QAccessible::isActive()) {  // tells assistive technology that listens
    QAccessible::State flipped;
    // Names the state that changed, not its new value, so it is true for unchecking as well.
    flipped.checked = true;
    QAccessibleStateChangeEvent event(this, flipped);
    QAccessible::updateAccessibility(&event);
  }
}

void PanelWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& p = palette();
  const QRect all = rect();
  const QRect inner = all.adjusted(1, 1, -1, -1);
  painter.fillRect(inner, ToQColor(face_, p));
  // Raised bevel: lit top and left, shaded bottom and right.
  const QColor light = ToQColor(clBtnHighlight, p);
  const QColor shadow = ToQColor(clBtnShadow, p);
  painter.fillRect(QRect(all.left(), all.top(), all.width(), 1), light);
  painter.fillRect(QRect(all.left(), all.top(), 1, all.height()), light);
  // Drawn after the light edges, so the shadow wins the top right and bottom left corners.
  painter.fillRect(QRect(all.left(), all.bottom(), all.width(), 1), shadow);
  painter.fillRect(QRect(all.right(), all.top(), 1, all.height()), shadow);
  // The caption is centred on the inside and cut off only at the panel's own edges.
  painter.setPen(ToQColor(text_, p));
  painter.drawText(inner,
                   Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip,
                   caption_);
}

void PanelWidget::mousePressEvent(QMouseEvent* event) {
  clicks_.Press(*event, &target_);
}

void PanelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  clicks_.DoubleClick(*event, &target_);
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Qt keeps sending the mouse to the pressed widget, so the release can lie outside it. On a
  // panel 100 wide, x = 99.4 rounds to 99 and is inside, 99.6 rounds to 100 and is not.
  const QPoint at = event->position().toPoint();
  if (ClickTarget* clicked =
          clicks_.Release(*event, [&](ClickTarget&) { return rect().contains(at); })) {
    Deliver([clicked] { clicked->Clicked(); });
  }
}

}  // namespace vcl::native
