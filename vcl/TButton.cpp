/*
 * Wraps a native push button as a control: the caption is kept in the widget itself, colours are
 * pushed into its palette, and a native click is passed on to TControl::Click, which runs OnClick.
 */
#include "vcl/TButton.h"

#include "vcl/PropertyTable.h"
#include "vcl/native/ButtonWidget.h"
#include "vcl/native/QtConvert.h"

namespace vcl {
namespace {

native::ButtonWidget& Native(const TButton& button) {
  return *static_cast<native::ButtonWidget*>(button.Widget());
}

}  // namespace

TButton::TButton(TComponent* Owner) : TWinControl(Owner) {
  auto widget = std::make_unique<native::ButtonWidget>();
  // The connection captures this button and ends with the widget, so the widget must not outlive
  // the button.
  QObject::connect(widget.get(), &QPushButton::clicked, [this] { Click(); });
  SetWidget(std::move(widget));
}

std::string TButton::Caption() const {
  return native::ToStdString(Native(*this).text());
}

void TButton::SetCaption(const std::string& caption) {
  const QString text = native::ToQString(caption);
  if (Native(*this).text() != text) {
    Native(*this).setText(text);
  }
}

void TButton::AppearanceChanged() {
  TWinControl::AppearanceChanged();
  auto& button = Native(*this);
  // Edits a copy of the current palette, so roles not set here keep what the base class left.
  QPalette p = button.palette();
  p.setColor(QPalette::Button, native::ToQColor(Color(), p));
  p.setColor(QPalette::Window, native::ToQColor(Color(), p));
  p.setColor(QPalette::ButtonText, native::ToQColor(Font().Color, p));
  button.setPalette(p);
}

// Built on the first call and shared by all buttons. Names not found here are looked up in
// TWinControl's table.
const PropertyTable& TButton::Properties() const {
  static const PropertyTable table(
      &TWinControl::Properties(),
      {
          PropertyTable::Property<TButton>(
              "Caption",
              [](TButton& c, const LayoutValue& v, LoadContext&) { c.SetCaption(v.AsString()); }),
      });
  return table;
}

}  // namespace vcl
