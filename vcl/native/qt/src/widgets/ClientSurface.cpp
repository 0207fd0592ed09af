/*
 * Serves painting and the mouse from one list of graphic items: paintEvent walks it forwards and
 * ItemAt backwards, so where items overlap the one drawn last is found first. Press and double
 * click hand the item under them to clicks_, and the release gets back the one to click. The list,
 * clicks_ and hovered_ hold plain pointers, so an item must be taken out with RemoveGraphic before
 * it is destroyed.
 */
#include "widgets/ClientSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "text/NativeFontImpl.h"
#include "vcl/native/Canvas.h"
#include "vcl/native/FailureGuard.h"
#include "vcl/native/host/FormHost.h"
#include "widgets/QtConvert.h"

namespace vcl::native {
namespace {

// Good for one paintEvent only: it refers to that call's painter.
class PainterCanvas final : public Canvas {
 public:
  PainterCanvas(QPainter& painter, const QPalette& palette)
      : painter_(painter), palette_(palette) {}

  void FillRect(const TRect& rect, TColor color) override {
    painter_.fillRect(ToQRect(rect), ToQColor(color, palette_));
  }
  void TextOut(const TRect& rect, std::string_view text, const NativeFont& font,
               TColor color) override {
    painter_.setFont(font.Get().font);
    painter_.setPen(ToQColor(color, palette_));
    painter_.drawText(ToQRect(rect), LabelTextFlags, ToQString(text));
  }

 private:
  QPainter& painter_;
  const QPalette& palette_;
};

bool Inside(const GraphicItem& item, QPoint point) {
  return item.Bounds().Contains(point.x(), point.y());
}

}  // namespace

ClientSurface::ClientSurface(FormHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  // Every pixel is painted here; nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click on the surface leaves the keyboard focus with the control that has it.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);  // the pointer shape follows the item under it
}

void ClientSurface::SetColor(TColor color) {
  if (color != color_) {
    color_ = color;
    update();
  }
}

void ClientSurface::AddGraphic(GraphicItem& item) {
  graphics_.push_back(&item);
}

void ClientSurface::RemoveGraphic(GraphicItem& item) {
  std::erase(graphics_, &item);
  // Removed between press and release, the item would otherwise still be asked for its bounds and
  // clicked.
  clicks_.Forget(&item);
  if (hovered_ == &item) {
    hovered_ = nullptr;
  }
}

void ClientSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor face = ToQColor(color_, palette());
  for (const QRect& area : event->region()) {
    painter.fillRect(area, face);
  }
  // Runs before the loop starts, so items the handler adds or removes are already counted below. A
  // colour it sets shows at the next paint, which SetColor asks for.
  DeliverPaint([this] { host_.Paint(); });
  PainterCanvas canvas(painter, palette());
  for (const GraphicItem* item : graphics_) {
    if (event->region().intersects(ToQRect(item->Bounds()))) {
      DeliverPaintPart([&] { item->Paint(canvas); });
    }
  }
}

GraphicItem* ClientSurface::ItemAt(QPoint point) const {
  // The last added is on top.
  const auto hit = std::find_if(graphics_.rbegin(), graphics_.rend(),
                                [point](const GraphicItem* item) { return Inside(*item, point); });
  return hit != graphics_.rend() ? *hit : nullptr;
}

void ClientSurface::mousePressEvent(QMouseEvent* event) {
  clicks_.Press(*event, ItemAt(event->position().toPoint()));
}

void ClientSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  clicks_.DoubleClick(*event, ItemAt(event->position().toPoint()));
}

void ClientSurface::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The release is tested against the pressed item's own bounds, not through ItemAt, so it counts
  // even where a later item covers that spot.
  if (GraphicItem* clicked =
          clicks_.Release(*event, [at](const GraphicItem& item) { return Inside(item, at); })) {
    // Comes last: the handler may remove the item, and nothing here uses it afterwards.
    Deliver([clicked] { clicked->ClickHandler().Clicked(); });
  }
}

void ClientSurface::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Most moves stay on the item the last one was on.
  if (hovered_ == nullptr || !Inside(*hovered_, at)) {
    // Null over bare surface, which shows the default pointer.
    hovered_ = ItemAt(at);
  }
  const Qt::CursorShape shape =
      ToQtCursor(hovered_ != nullptr ? hovered_->PointerShape() : TCursor::crDefault);
  if (cursor().shape() != shape) {
    setCursor(shape);
  }
}

}  // namespace vcl::native
