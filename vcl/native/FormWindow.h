#pragma once
// The native side of TForm: a top-level window holding the menu bar and, below it, the client
// surface on which the form draws its labels and hosts its windowed controls.

#include <QSize>
#include <QWidget>

#include "vcl/native/ClientSurface.h"

class QMenuBar;

namespace vcl {
class TForm;
}

namespace vcl::native {

class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm& form);

  [[nodiscard]] QWidget* Client() const { return client_; }
  void SetMenuBar(QMenuBar* menuBar);
  // The size of the client area in the normal (not maximised) state.
  void SetClientSize(QSize size);
  // A fixed border: the user cannot resize the window by its edges, but may maximise it.
  void SetFixedBorder(bool fixed);
  // Centres the window on the whole desktop, counting its frame; when `correctForFrame`, once
  // more as soon as the window manager has told the frame's size.
  void CenterOnDesktop(bool correctForFrame);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  [[nodiscard]] int MenuHeight() const;
  [[nodiscard]] QSize NormalSize() const;
  void LayOut();
  void MoveToCenter();
  void CorrectForFrame();
  void KeepNormalSize();

  TForm& form_;
  ClientSurface* client_;
  QMenuBar* menuBar_ = nullptr;
  QSize clientSize_;
  bool fixed_ = false;
  bool frameCorrectionPending_ = false;
};

}  // namespace vcl::native
