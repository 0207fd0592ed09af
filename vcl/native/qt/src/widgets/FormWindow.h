#pragma once
// The native form: a top-level window holding the menu bar and, below it, the client surface on
// which the form's graphic items are drawn and its native controls live.

#include <QMargins>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "vcl/native/NativeForm.h"
#include "widgets/ClientSurface.h"
#include "widgets/FormPlacement.h"
#include "windowsystem/WindowSystem.h"

class QMenuBar;

namespace vcl::native {

class FormWindow : public QWidget, public NativeForm {
 public:
  explicit FormWindow(FormHost& host);
  ~FormWindow() override;

  [[nodiscard]] ClientSurface* Client() const { return client_; }

  [[nodiscard]] std::string Caption() const override;
  void SetCaption(std::string_view caption) override;
  void SetColor(TColor color) override { client_->SetColor(color); }
  void SetFont(const NativeFont& font) override;
  void SetClientSize(TSize size) override;
  void SetFixedBorder(bool fixed) override {
    fixed_ = fixed;
    placement_.SetFixed(fixed);
  }
  void SetMenu(NativeMenuBar* menu) override;
  void AddGraphic(GraphicItem& item) override { client_->AddGraphic(item); }
  void RemoveGraphic(GraphicItem& item) override { client_->RemoveGraphic(item); }
  void GraphicChanged(const GraphicItem& item) override;
  void InvalidateRect(const TRect& rect) override;
  void Show(ShowState state, bool centre) override;
  void Hide() override { hide(); }
  [[nodiscard]] bool Visible() const override { return isVisible(); }
  [[nodiscard]] ShowState State() const override;
  void SetState(ShowState state) override;
  void Close() override { close(); }
  [[nodiscard]] bool HasFocusedControl() const override { return focusWidget() != nullptr; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  [[nodiscard]] int MenuHeight() const;
  [[nodiscard]] QSize NormalSize() const;
  void LayOut();
  // Serves an exposure of the shown window in place of the toolkit.
  bool TakeExposure(const QRegion& exposed);
  // Marks `area` of the window, and of every control in it, for the next paint.
  void MarkForPainting(const QRegion& area);
  // Has what is marked for painting painted once the events waiting now have been handled.
  void PaintMarkedSoon();
  // Tells the window manager that runs now what the window allows, as that one takes it.
  void AskWindowManager();

  FormHost& host_;
  ClientSurface* client_;
  QMenuBar* menuBar_ = nullptr;
  QSize clientSize_;
  bool fixed_ = false;
  bool mapped_ = false;  // mapped just now: the toolkit's exposure of it comes next
  std::unique_ptr<WindowSystem::Watch> windowManagerWatch_;  // from the first showing on
  FormPlacement placement_;
};

}  // namespace vcl::native
