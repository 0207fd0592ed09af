/*
 * Builds a message box on the stack and blocks in its own event loop until the user dismisses it.
 */
#include "vcl/native/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

#include "vcl/native/QtConvert.h"

namespace vcl::native {

void RunMessageBox(const std::string& title, const std::string& text, MessageIcon icon) {
  // Lines break at CR LF; Qt wants plain line feeds.
  QString body = ToQString(text);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                  ToQString(title), body, QMessageBox::NoButton);
  // Without this Qt guesses the format, and text that looks like markup would be rendered instead
  // of shown as written.
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  // Escape then closes the box through the same button as Enter.
  box.setEscapeButton(ok);
  box.setWindowModality(Qt::ApplicationModal);
  ok->setFocus();
  box.exec();
}

}  // namespace vcl::native
