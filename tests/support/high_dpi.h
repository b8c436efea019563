// Measures for the high-DPI tests. Each such test runs once per scale factor
// (QT_SCALE_FACTOR 1, 1.5 and 2) and looks at what a window draws in device
// pixels: a window drawn at the screen's resolution and in proportion shows
// every length of the 1x drawing multiplied by the factor.
#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cmath>
#include <functional>

namespace sway::testing {

inline double ScaleFactor() {
  bool ok = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok && factor > 0 ? factor : 1.0;
}

// A device-pixel length is in proportion when it is the logical length times
// the factor, give or take the rounding of a pixel edge or two.
inline bool InProportion(double devicePixels, double logicalPixels, double slack = 2.0) {
  return std::abs(devicePixels - logicalPixels * ScaleFactor()) <= slack;
}

using PixelTest = std::function<bool(QRgb)>;

inline bool IsDark(QRgb pixel) { return qGray(pixel) < 96; }
inline bool IsBlue(QRgb pixel) { return qBlue(pixel) > 160 && qRed(pixel) < 110 && qGreen(pixel) < 110; }
inline bool IsRed(QRgb pixel) { return qRed(pixel) > 160 && qBlue(pixel) < 110 && qGreen(pixel) < 110; }
inline bool IsCurve(QRgb pixel) { return IsBlue(pixel) || IsRed(pixel); }

// Device-pixel bounds of the pixels that pass the test inside a region
// (the whole image when the region is empty).
inline QRect Bounds(const QImage& image, const PixelTest& test, QRect region = {}) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  region = region.isEmpty() ? rgb.rect() : region.intersected(rgb.rect());
  QRect found;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (test(rgb.pixel(x, y))) found |= QRect(x, y, 1, 1);
  return found;
}

// Pixels passing the test along one device row, between two columns.
inline int CountInRow(const QImage& image, const PixelTest& test, int y, int fromX, int toX) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int x = fromX; x <= toX; ++x)
    if (test(rgb.pixel(x, y))) ++count;
  return count;
}

// The ink of a control's text, in device pixels, against the size the font
// gives the text in logical pixels: text drawn at the device's resolution
// has ink the font's size times the factor. A margin (logical pixels) leaves
// out a button's bevel; an access key's "&" is not drawn.
struct TextInk {
  QRectF logical;
  QRect device;
};
inline TextInk MeasureText(QWidget& widget, QString text, int margin = 0) {
  text.remove(QLatin1Char('&'));
  const QImage image = widget.grab(widget.rect().adjusted(margin, margin, -margin, -margin)).toImage();
  return {QFontMetricsF(widget.font()).tightBoundingRect(text), Bounds(image, IsDark)};
}

// Characters of the window's captions that the font the window resolves to
// cannot draw (they would show as boxes).
inline QString MissingGlyphs(const QWidget& window) {
  QString missing;
  auto check = [&missing](const QWidget& widget, const QString& text) {
    const QRawFont raw = QRawFont::fromFont(widget.font(), QFontDatabase::Japanese);
    for (const char32_t character : text.toUcs4())
      if (!QChar::isSpace(character) && !raw.supportsCharacter(character))
        missing += QString::fromUcs4(&character, 1);
  };
  check(window, window.windowTitle());
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) check(*label, label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) check(*button, button->text());
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) check(*frame, frame->title());
  }
  return missing;
}

// A grab of the window as the screen shows it. With SWAY_SCREENSHOT_DIR set
// it is kept there as <name>@<factor>x.png (the pictures in docs/).
inline QPixmap Screenshot(QWidget& window, const QString& name) {
  const QPixmap shot = window.grab();
  const QString folder = qEnvironmentVariable("SWAY_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    shot.save(QDir(folder).filePath(QStringLiteral("%1@%2x.png").arg(name).arg(ScaleFactor())));
  }
  return shot;
}

}  // namespace sway::testing
