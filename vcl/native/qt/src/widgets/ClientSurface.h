#pragma once
// The client area of a form's window: fills itself with the form's colour where asked, runs the
// form's paint handler once per paint, then draws the graphic items over it; finds the item under
// the mouse for clicks and the pointer shape.

#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "vcl/TColor.h"
#include "vcl/native/host/GraphicItem.h"
#include "widgets/ClickTracker.h"

namespace vcl::native {

class FormHost;

class ClientSurface : public QWidget {
 public:
  ClientSurface(FormHost& host, QWidget* parent);

  void SetColor(TColor color);
  void AddGraphic(GraphicItem& item);
  void RemoveGraphic(GraphicItem& item);
  // In drawing order: the last is on top.
  [[nodiscard]] const std::vector<GraphicItem*>& Graphics() const { return graphics_; }
  // An item's name, value or checked state changed: tells the observer, if one is set (the
  // accessibility module, once assistive technology has asked about the surface).
  void ItemChanged(const GraphicItem& item) const {
    if (itemObserver_) {
      itemObserver_(item);
    }
  }
  void SetItemObserver(std::function<void(const GraphicItem&)> observer) {
    itemObserver_ = std::move(observer);
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  [[nodiscard]] GraphicItem* ItemAt(QPoint point) const;

  FormHost& host_;
  TColor color_ = clBtnFace;
  std::vector<GraphicItem*> graphics_;
  ClickTracker<GraphicItem> clicks_;
  GraphicItem* hovered_ = nullptr;
  std::function<void(const GraphicItem&)> itemObserver_;
};

}  // namespace vcl::native
