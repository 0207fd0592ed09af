#pragma once
// Where a form's window stands and how large it stays. Centred on the whole desktop, its frame
// counted, to the screen's own pixel: before it is mapped by the frame the window manager tells,
// once more when it has been framed where none told, and, started maximised or minimised, when
// it first comes back from that state. A fixed window goes back to its normal size after a
// window manager resized it, once the resize has ended (a drag, a keyboard resize, a
// compositor's sizes).

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "vcl/native/NativeForm.h"

namespace vcl::native {

class FormPlacement {
 public:
  // `normalSize`: the window's size in its normal state, as it is laid out now.
  FormPlacement(QWidget& window, std::function<QSize()> normalSize);

  // A fixed border: the window keeps its normal size.
  void SetFixed(bool fixed) { fixed_ = fixed; }
  // Before the first showing in `state`, centred when `centre`: first as far as the frame is
  // known, before the window has a native one...
  void BeforeNativeWindow(ShowState state, bool centre);
  // ... then, its native window made but not mapped, by the frame the window manager tells.
  void BeforeMapping(ShowState state, bool centre);
  // The window's state, place or size changed.
  void Changed();
  // The window was resized (the toolkit has taken the new size in).
  void Resized();
  // The window manager took the keyboard (its window menu, keyboard move or resize) or gave it
  // back.
  void KeyboardTakenElsewhere(bool taken);

 private:
  // When the window is centred once more, frame counted: after it is first framed in its normal
  // state, or, started maximised or minimised, after it first comes back from that state.
  enum class Recentre { Never, WhenInStartState, WhenRestored, WhenNormalAndFramed };

  // Centres the window on the whole desktop, counting its frame as far as it is known.
  void MoveToCenter();
  // Centres it once more to the device pixel, past the toolkit, with the frame the window manager
  // states, or else `frame`; whether the window manager stated one.
  bool CentreExactly(const QMargins& frame);
  // Where the outer corner goes for a window with `frame` round it to stand centred.
  [[nodiscard]] QPoint CentredCorner(const QMargins& frame) const;
  [[nodiscard]] bool NormalAndFramed() const;
  // Centres the window once more if it is back from its start state by the window manager's word.
  void RecentreIfRestored();
  void KeepNormalSize();

  QWidget& window_;
  std::function<QSize()> normalSize_;
  bool fixed_ = false;
  Recentre recentre_ = Recentre::Never;
  QTimer sizeCheck_;
  QTimer restoreCheck_;  // back from the start state, it is centred once it stays back a moment
  bool keyboardTakenElsewhere_ = false;
};

}  // namespace vcl::native
