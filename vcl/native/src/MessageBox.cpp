#include "vcl/native/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "QtConvert.h"
#include "X11Properties.h"

namespace vcl::native {
namespace {

// A message box whose whole content can be copied with the copy key, for pasting into a report.
class CopyableMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      const QString rule = QStringLiteral("---------------------------\n");
      QStringList buttonTexts;
      for (const QAbstractButton* button : buttons()) {
        buttonTexts << button->text();
      }
      QGuiApplication::clipboard()->setText(rule + windowTitle() + '\n' + rule + text() + '\n' +
                                            rule + buttonTexts.join(QStringLiteral("   ")) + '\n' +
                                            rule);
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box
    // Centred on the screen, not on the window that owns it.
    if (const QScreen* display = screen()) {
      move(display->geometry().center() - rect().center());
    }
    // An empty title stays empty: the toolkit would put the program's file name there.
    if (windowTitle().isEmpty()) {
      SetX11Title(*this, {});
    }
  }
};

}  // namespace

void RunMessageBox(std::string_view title, std::string_view text, MessageIcon icon) {
  // Lines break at CR LF; Qt wants plain line feeds.
  QString body = ToQString(text);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Owned by the active window, so that the window manager hands the focus back to it afterwards.
  CopyableMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                         ToQString(title), body, QMessageBox::NoButton,
                         QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.setWindowModality(Qt::ApplicationModal);
  ok->setFocus();
  // Afterwards the focus goes back where it was, as it does after any modal box.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  box.exec();
  if (focused != nullptr && focused->isVisible()) {
    focused->activateWindow();
    focused->setFocus(Qt::ActiveWindowFocusReason);
  }
}

}  // namespace vcl::native
