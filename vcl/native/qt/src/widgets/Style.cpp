#include "widgets/Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace vcl::native {
namespace {

// ">>", as the menu bar's button for items that do not fit: drawn when shown, which in this
// window it never is.
class ChevronIconEngine final : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
             QIcon::State /*state*/) override {
    const QPalette palette = QApplication::palette();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(
        QPen(palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                           QPalette::ButtonText),
             1.5));
    const QRectF box = QRectF(rect).adjusted(rect.width() * 0.25, rect.height() * 0.3,
                                             -rect.width() * 0.25, -rect.height() * 0.3);
    const qreal step = box.width() / 2;
    for (int chevron = 0; chevron < 2; ++chevron) {
      const qreal left = box.left() + chevron * step;
      painter->drawLine(QPointF(left, box.top()), QPointF(left + step, box.center().y()));
      painter->drawLine(QPointF(left + step, box.center().y()), QPointF(left, box.bottom()));
    }
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap drawn(size);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return drawn;
  }
  [[nodiscard]] QIconEngine* clone() const override { return new ChevronIconEngine; }
};

class LayerStyle final : public QProxyStyle {
 public:
  LayerStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

  [[nodiscard]] QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                                   const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
      return QIcon(new ChevronIconEngine);  // the icon owns its engine
    }
    return QProxyStyle::standardIcon(icon, option, widget);
  }

  // A menu bar entered from the keyboard (Alt, F10) holds the focus, its current item drawn
  // highlighted as when its drop-down is open: the base style marks the current item only then,
  // and a keyboard user would see the focus nowhere.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item != nullptr && widget != nullptr && widget->hasFocus() &&
        item->state.testFlag(State_Selected)) {
      QStyleOptionMenuItem entered = *item;
      entered.state |= State_Sunken;
      QProxyStyle::drawControl(element, &entered, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

// The application takes the style and deletes it at its end; the analyzer cannot see that.
void UseLayerStyle() {
  QApplication::setStyle(new LayerStyle);
}  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)

}  // namespace vcl::native
