/*
 * Paints a form's client area and turns mouse events over it into label clicks and pointer shapes.
 * Painting and hit-testing walk the same control list in opposite directions, so the label drawn
 * last is the one found first. Press and release each look up the label under the pointer and
 * leave the pairing to the click tracker, which names the label to click, if any.
 */
#include "vcl/native/ClientSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <ranges>

#include "vcl/TForm.h"
#include "vcl/TLabel.h"
#include "vcl/native/Accessibility.h"
#include "vcl/native/QtConvert.h"

namespace vcl::native {

ClientSurface::ClientSurface(TForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  // Every pixel is painted here; nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click on the surface leaves the keyboard focus where it is.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);  // the pointer shape follows the label under it
  InstallAccessibility();  // the labels drawn here are reachable by assistive technology
}

void ClientSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor face = ToQColor(form_.Color(), palette());
  // Filling the region's rectangles one by one leaves the gaps between them untouched, which one
  // bounding rectangle would not.
  for (const QRect& area : event->region()) {
    painter.fillRect(area, face);
  }
  form_.PaintClient();
  for (TControl* control : form_.Controls()) {
    const auto* label = dynamic_cast<TLabel*>(control);
    // Controls that are not labels give a null pointer here, so that test must come before the
    // bounds are read.
    if (label == nullptr || !event->region().intersects(ToQRect(label->BoundsRect()))) {
      continue;
    }
    const QRect bounds = ToQRect(label->BoundsRect());
    painter.fillRect(bounds, ToQColor(label->Color(), palette()));
    painter.setFont(ToQFont(label->Font()));
    painter.setPen(ToQColor(label->Font().Color, palette()));
    painter.drawText(bounds, LabelTextFlags, ToQString(label->Caption()));
  }
}

TLabel* ClientSurface::LabelAt(QPoint point) const {
  // The last created is on top.
  for (TControl* control : std::ranges::reverse_view(form_.Controls())) {
    auto* label = dynamic_cast<TLabel*>(control);
    if (label != nullptr && ToQRect(label->BoundsRect()).contains(point)) {
      return label;
    }
  }
  return nullptr;
}

void ClientSurface::mousePressEvent(QMouseEvent* event) {
  clicks_.Press(*event, LabelAt(event->position().toPoint()));
}

void ClientSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  clicks_.DoubleClick(*event);
}

void ClientSurface::mouseReleaseEvent(QMouseEvent* event) {
  // Pressing on one label and releasing on another, or on bare surface, gives nullptr and clicks
  // nothing.
  if (TLabel* clicked = clicks_.Release(*event, LabelAt(event->position().toPoint()))) {
    clicked->Click();
  }
}

void ClientSurface::mouseMoveEvent(QMouseEvent* event) {
  const TLabel* label = LabelAt(event->position().toPoint());
  const Qt::CursorShape shape = ToQtCursor(label != nullptr ? label->Cursor() : TCursor::crDefault);
  // Moves within one label, or over bare surface, keep the shape, so the cursor is set only when
  // it differs.
  if (cursor().shape() != shape) {
    setCursor(shape);
  }
}

}  // namespace vcl::native
