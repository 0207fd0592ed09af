// The toolkit floor: the main window's set of widgets built directly in code with stock Qt
// widgets (a menu bar with one menu of two items, three read-only line edits with their texts,
// twelve labels, eight small panels, one button), in the same style and fonts. No layout
// reader, no handlers, no refresh.
#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRect>
#include <QVBoxLayout>
#include <QWidget>
#include <array>

namespace {

// A row of the widget tables below: UTF-8 text, and a rectangle given as x, y, width and height
// inside the client widget.
struct Placed {
  const char* text;
  QRect place;
};

// The size is in pixels, not points, so the text keeps its proportion to the fixed pixel geometry
// whatever the screen's DPI.
QFont Font(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setFont(Font(11, false));

  // Declared after the application, so it is destroyed first. Its destructor deletes its child
  // widgets and layout, which is why nothing created with new below has a matching delete.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Lumorka"));
  auto* column = new QVBoxLayout(&window);
  // The style's default margins and spacing would otherwise surround the client widget and enlarge
  // the window.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QMenuBar(&window);
  QMenu* file = bar->addMenu(QStringLiteral("Файл"));
  file->addAction(QStringLiteral("Помощ"));
  file->addAction(QStringLiteral("Закрыть"));
  // The layout keeps the bar above its items and counts the bar's height in the window's size
  // hint.
  column->setMenuBar(bar);
  auto* client = new QWidget(&window);
  client->setFixedSize(391, 235);
  column->addWidget(client);

  for (int bit = 0; bit < 8; ++bit) {
    auto* cell = new QLabel(QStringLiteral("0"), client);
    cell->setFont(Font(16, true));
    // From the fifth cell on, 16 extra pixels split the row into two groups of four: cell 3 is at
    // x = 256, cell 4 at 288 instead of 272.
    cell->setGeometry(208 + 16 * bit + (bit >= 4 ? 16 : 0), 152, 11, 20);
    cell->setCursor(Qt::PointingHandCursor);
  }
  const std::array<Placed, 4> captions = {{{"DEC", {184, 80, 26, 13}},
                                           {"BIN:", {184, 112, 26, 13}},
                                           {"HEX", {184, 48, 26, 13}},
                                           {"7 сегментник", {64, 152, 69, 13}}}};
  for (const auto& caption : captions) {
    auto* label = new QLabel(QString::fromUtf8(caption.text), client);
    label->setGeometry(caption.place);
    // Width 26 picks out the three short captions for bold; the 69-pixel one keeps the application
    // font.
    if (caption.place.width() == 26) {
      label->setFont(Font(11, true));
    }
  }
  const std::array<Placed, 3> boxes = {{{"0", {216, 72, 121, 21}},
                                        {"0x00", {216, 40, 121, 21}},
                                        {"0b00000000", {216, 104, 121, 21}}}};
  for (const auto& box : boxes) {
    auto* edit = new QLineEdit(QString::fromUtf8(box.text), client);
    edit->setReadOnly(true);
    edit->setGeometry(box.place);
  }
  auto* button = new QPushButton(QStringLiteral("Сброс"), client);
  button->setGeometry(240, 200, 75, 25);
  const std::array<Placed, 8> segments = {{{"A", {72, 32, 41, 9}},
                                           {"B", {112, 40, 9, 41}},
                                           {"C", {112, 88, 9, 41}},
                                           {"D", {72, 128, 41, 9}},
                                           {"E", {64, 88, 9, 41}},
                                           {"F", {64, 40, 9, 41}},
                                           {"G", {72, 80, 41, 9}},
                                           {"H", {136, 128, 9, 9}}}};
  for (const auto& segment : segments) {
    // QLabel derives from QFrame, so one widget supplies both the raised frame and the centred
    // letter.
    auto* panel = new QLabel(QString::fromUtf8(segment.text), client);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    panel->setGeometry(segment.place);
  }
  // The hint combines the menu bar with the fixed 391 x 235 client, so it is read after both are
  // in the layout.
  window.setFixedSize(window.sizeHint());
  window.show();
  return QApplication::exec();
}
