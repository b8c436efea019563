// A picture box whose drawings persist until cleared, addressed in twips.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <span>
#include <vector>

#include "common/display/plot_geometry.h"

namespace sway::gui {

// Twips to device-independent pixels: 15 twips to a pixel at 96 dpi.
inline constexpr double kTwipsPerPixel = 15.0;
int TwipsToPixels(double twips);
QRect TwipRect(double x, double y, double width, double height);

// Drawings go into a backing pixmap (at the screen's device pixel ratio and
// the box's zoomed size: at 200 % a graph is drawn anew twice as large, its
// lines twice as wide, never a blown-up bitmap),
// so adding a segment costs the same whatever was drawn before, and a paint
// copies only the part of the pixmap that changed. Lines drawn between two
// paints go into the pixmap together, at the next paint. Fixed lines (a ground
// line, a graph's axes) are part of the box, drawn over the drawings: Clear()
// leaves them. A moving figure (the building) is drawn between the two and
// replaced whole, so moving it repaints only where it was and where it goes.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // width and height are the outer size in twips, including a 2-pixel sunken border.
  PictureBox(const QString& objectName, double widthTwips, double heightTwips, QWidget* parent = nullptr);

  void Clear();
  void DrawLine(const plot::Line& line);
  // Many lines at once (a whole earlier run), straight into the drawings with one repaint of the box.
  void DrawLines(std::span<const plot::Line> lines);
  // A band `weight` drawing pixels wide laid beneath everything the box holds
  // (a reference curve): a line drawn before or after it stays on top, so
  // where the two meet the band shows as a border on either side of the line.
  void DrawBand(const plot::Line& line, double weight);
  void AddFixedLine(const plot::Line& line);
  // The figure in pairs, each line before its circle: a column, then the mass it carries.
  void SetFigure(std::span<const plot::Line> lines, std::span<const plot::Circle> circles);

  // What the box shows now (drawings plus fixed lines), for tests and screenshots.
  QImage Snapshot() const;

  // From now on every drawing is kept as a line and painted as paths, one a
  // colour and weight, instead of through the pixmap: a picture of the box
  // rendered at another size or as vectors has the lines themselves.
  void DrawAsPaths();
  // While on, a paint draws the kept drawings as paths instead of the pixmap,
  // for one picture of the window at another size or as vectors (a figure).
  void PaintPathsForFigure(bool on) { figure_ = on; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static constexpr int kBorder = 2;  // at 100 %
  static constexpr std::size_t kMostPending = 1024;
  void EnsureCanvas();
  // A line as a tick gives it: weight 0 for a plain line over the drawings, a band's width beneath them.
  struct Stroke {
    plot::Line line;
    double weight = 0;
  };
  void Add(const Stroke& stroke);
  void DrawPending();
  QColor ColorOf(int colorNumber) const;
  void PaintLine(QPainter& painter, const plot::Line& line, double weight = 0) const;
  void PaintCircle(QPainter& painter, const plot::Circle& circle) const;
  QRect FigureArea() const;
  // The border at the zoom now.
  int Border() const;
  // The border and the scale from the drawing's pixels (at 100 %) to the box's inside, at the box's size
  // now: worked out once for all the lines a paint or a figure's move looks at.
  struct Placement {
    int border = kBorder;
    QPointF scale{1.0, 1.0};
    // A rectangle of the drawing (inside the border, at 100 %) as the box's pixels it covers.
    QRect ToBox(const QRectF& drawing) const;
    QRect Area(const plot::Line& line, double weight = 0) const;
    QRect Area(const plot::Circle& circle) const;
    // The painter set to draw in the drawing's pixels, inside the border.
    void ToDrawing(QPainter& painter) const;
  };
  Placement Placed() const;
  void PaintDrawingsAsPaths(QPainter& painter) const;

  QSize at100_;     // the box's size at 100 %
  QPixmap canvas_;  // transparent where nothing is drawn: a band goes beneath what it holds
  bool canvasBlank_ = true;  // nothing drawn on the canvas since it was last cleared
  std::vector<Stroke> pending_;  // drawn, not yet in the canvas: a tick's lines share one painter
  std::vector<plot::Line> fixedLines_;
  std::vector<plot::Line> figureLines_;
  std::vector<plot::Circle> figureCircles_;
  bool asPaths_ = false;
  bool figure_ = false;
  std::vector<Stroke> kept_;  // every drawing since the last Clear(): a figure is painted from them
};

}  // namespace sway::gui
