// A picture box whose drawings persist until cleared, addressed in twips.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <vector>

#include "common/plot_geometry.h"

namespace sway::gui {

// Twips to device-independent pixels: 15 twips to a pixel at 96 dpi.
inline constexpr double kTwipsPerPixel = 15.0;
int TwipsToPixels(double twips);
QRect TwipRect(double x, double y, double width, double height);

// Drawings go into a backing pixmap (at the screen's device pixel ratio),
// so adding a segment costs the same whatever was drawn before, and
// paintEvent only copies the pixmap. Fixed lines (a ground line) are part
// of the box, not drawings: Clear() leaves them.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // width and height are the outer size in twips, including a 2-pixel sunken border.
  PictureBox(const QString& objectName, double widthTwips, double heightTwips, QWidget* parent = nullptr);

  void Clear();
  void DrawLine(const plot::Line& line);
  void DrawCircle(const plot::Circle& circle);
  void AddFixedLine(const plot::Line& line);

  // What the box shows now (drawings plus fixed lines), for tests and screenshots.
  QImage Snapshot() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static constexpr int kBorder = 2;
  void EnsureCanvas();
  QColor ColorOf(int colorNumber) const;

  QPixmap canvas_;
  std::vector<plot::Line> fixedLines_;
};

}  // namespace sway::gui
