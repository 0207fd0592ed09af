#include "vcl/native/PanelWidget.h"

#include <QPainter>

#include "vcl/TPanel.h"
#include "vcl/native/QtConvert.h"

namespace vcl::native {

PanelWidget::PanelWidget(TPanel& panel) : panel_(panel) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // it fills every pixel itself
}

void PanelWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& p = palette();
  const QRect all = rect();
  const QRect inner = all.adjusted(1, 1, -1, -1);
  painter.fillRect(inner, ToQColor(panel_.Color(), p));
  // Raised bevel: lit top and left, shaded bottom and right.
  const QColor light = ToQColor(clBtnHighlight, p);
  const QColor shadow = ToQColor(clBtnShadow, p);
  painter.fillRect(QRect(all.left(), all.top(), all.width(), 1), light);
  painter.fillRect(QRect(all.left(), all.top(), 1, all.height()), light);
  painter.fillRect(QRect(all.left(), all.bottom(), all.width(), 1), shadow);
  painter.fillRect(QRect(all.right(), all.top(), 1, all.height()), shadow);
  // The caption is centred on the inside and cut off only at the panel's own edges.
  painter.setFont(ToQFont(panel_.Font()));
  painter.setPen(ToQColor(panel_.Font().Color, p));
  painter.drawText(inner,
                   Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip,
                   ToQString(panel_.Caption()));
}

void PanelWidget::mousePressEvent(QMouseEvent* event) {
  clicks_.Press(*event, &panel_);
}

void PanelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  clicks_.DoubleClick(*event);
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* event) {
  TPanel* under = rect().contains(event->position().toPoint()) ? &panel_ : nullptr;
  if (TPanel* clicked = clicks_.Release(*event, under)) {
    clicked->Click();
  }
}

}  // namespace vcl::native
