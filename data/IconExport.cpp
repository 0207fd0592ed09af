// Writes the hicolor theme's PNG sizes of the main icon from its 16 x 16 pixel source.
// The picture is pixel art, so larger sizes repeat pixels (no smoothing) and sizes that are not
// a multiple of 16 get the 16 x 16 picture centred on a transparent canvas.
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: lumorka_icon_export SOURCE.xpm SIZE OUTPUT.png\n");
    return 2;
  }
  const QImage source(QString::fromLocal8Bit(argv[1]));
  const int size = QString::fromLocal8Bit(argv[2]).toInt();
  if (source.isNull() || size < source.width()) {
    std::fprintf(stderr, "lumorka_icon_export: cannot make %s from %s\n", argv[2], argv[1]);
    return 1;
  }
  QImage icon;
  if (size % source.width() == 0) {
    icon = source.convertToFormat(QImage::Format_ARGB32)
               .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  } else {
    icon = QImage(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawImage((size - source.width()) / 2, (size - source.height()) / 2, source);
  }
  return icon.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
