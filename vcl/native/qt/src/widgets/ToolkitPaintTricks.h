#pragma once
// Two uses of the toolkit's private behaviour in the paint of a top-level window, so that the
// window paints once for all the events waiting, never once per event. Verified with Qt 6.4.2
// (QWidgetWindow's handling of resize and expose events); check them again with another version:
// the desktop suite's Painting group counts the paints.

#include <QEvent>
#include <QWidget>

namespace vcl::native {

// Hands a resize of `widget`'s native window to the toolkit as if the widget were not mapped:
// the toolkit then only marks the widget for painting, where it would paint a mapped widget at
// once, on each of the resizes a window manager may make for one maximise (openbox makes two).
void ForwardResizeWithoutPainting(QWidget& widget, QEvent* resize);
// Tells the toolkit that `widget`'s native window is exposed with nothing to paint now: it takes
// the window for exposed (and flushes its picture again) but paints nothing; what the desktop
// exposed has been marked for the program's own paint.
void TellExposedWithNothingToPaint(QWidget& widget);

}  // namespace vcl::native
