/*
 * Sets up a panel as a control with its own widget, which is repainted when the caption changes.
 */
#include "vcl/TPanel.h"

#include <QWidget>

#include "vcl/PropertyTable.h"
#include "vcl/native/PanelWidget.h"

namespace vcl {

TPanel::TPanel(TComponent* Owner) : TWinControl(Owner) {
  // Comes first, because TWinControl's handlers for changed settings rely on the widget being
  // there.
  SetWidget(std::make_unique<native::PanelWidget>(*this));
  // A panel is not a tab stop unless its layout says so.
  SetTabStop(false);
  SetColor(clBtnFace);
}

void TPanel::SetCaption(std::string caption) {
  if (caption != caption_) {
    caption_ = std::move(caption);
    Widget()->update();
  }
}

const PropertyTable& TPanel::Properties() const {
  static const PropertyTable table(
      &TWinControl::Properties(),
      {
          PropertyTable::Property<TPanel>(
              "Caption",
              [](TPanel& c, const LayoutValue& v, LoadContext&) { c.SetCaption(v.AsString()); }),
      });
  return table;
}

}  // namespace vcl
