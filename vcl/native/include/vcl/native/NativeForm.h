#pragma once
// A top-level window: a menu bar and, below it, the client surface that holds the form's native
// controls and draws its graphic items.

#include <memory>
#include <string>
#include <string_view>

#include "vcl/TColor.h"
#include "vcl/TRect.h"
#include "vcl/native/NativeObject.h"

namespace vcl::native {

class FormHost;
class GraphicItem;
class NativeFont;
class NativeMenuBar;

enum class ShowState { Normal, Minimized, Maximized };

class NativeForm : public NativeObject {
 public:
  static std::unique_ptr<NativeForm> Create(FormHost& host);

  [[nodiscard]] virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  // The client area's background.
  virtual void SetColor(TColor color) = 0;
  // The font its native controls use unless they are given their own.
  virtual void SetFont(const NativeFont& font) = 0;
  // The size of the client area in the normal (not maximised) state.
  virtual void SetClientSize(TSize size) = 0;
  // A fixed border: the user cannot resize the window by its edges, but may maximise it.
  virtual void SetFixedBorder(bool fixed) = 0;
  virtual void SetMenu(NativeMenuBar* menu) = 0;

  // Graphic items, drawn in the order added; the last added is on top.
  virtual void AddGraphic(GraphicItem& item) = 0;
  virtual void RemoveGraphic(GraphicItem& item) = 0;
  // A graphic item's name or value changed: tells assistive technology that listens.
  virtual void GraphicChanged(const GraphicItem& item) = 0;
  // Marks a rectangle of the client area for repainting.
  virtual void InvalidateRect(const TRect& rect) = 0;

  // The first showing: in `state`, centred on the whole desktop when `centre`, activated unless
  // minimised. Later calls only raise and activate a visible window.
  virtual void Show(ShowState state, bool centre) = 0;
  virtual void Hide() = 0;
  [[nodiscard]] virtual bool Visible() const = 0;
  [[nodiscard]] virtual ShowState State() const = 0;
  virtual void SetState(ShowState state) = 0;
  // Asks the window to close, as its close box does.
  virtual void Close() = 0;
  // Whether one of its controls has the keyboard focus.
  [[nodiscard]] virtual bool HasFocusedControl() const = 0;
};

}  // namespace vcl::native
