#include "widgets/MainIcon.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <vector>

namespace vcl::native {

QIcon MainIcon() {
  QFile resource(QStringLiteral(":/MAINICON"));
  if (!resource.open(QIODevice::ReadOnly)) {
    return {};
  }
  // An XPM file is C source: the picture is its quoted strings, in order. Read by hand: a
  // regular expression would bring in and compile the toolkit's pattern engine at every start.
  const QByteArray text = resource.readAll();
  std::vector<QByteArray> lines;
  for (qsizetype open = text.indexOf('"'); open >= 0;) {
    const qsizetype close = text.indexOf('"', open + 1);
    if (close < 0) {
      break;
    }
    lines.push_back(text.mid(open + 1, close - open - 1));
    open = text.indexOf('"', close + 1);
  }
  std::vector<const char*> picture;
  picture.reserve(lines.size() + 1);
  for (const QByteArray& line : lines) {
    picture.push_back(line.constData());
  }
  picture.push_back(nullptr);
  const QImage image(picture.data());
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace vcl::native
