#include "common/gui/picture_box.h"

#include "common/gui/zoom.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <map>
#include <utility>

namespace sway::gui {

namespace {

// One pixel of the drawing, not of the device: on a 2x screen a graph line
// is two device pixels wide and keeps its weight beside the text.
// A picture of the box drawn smaller than the box keeps each line one whole
// device pixel wide, in its own colour rather than faded by a part pixel.
QPen LinePen(const QColor& color, const QPainter& painter) {
  QPen pen(color, 1.0);
  const QTransform device = painter.deviceTransform();
  if (std::min(std::abs(device.m11()), std::abs(device.m22())) < 1.0) pen.setCosmetic(true);
  return pen;
}

// The drawing's pixels a line or circle may touch, pen and antialiasing included, inside the border at 100 %.
QRectF Reach(const plot::Line& line, double weight) {
  const QPointF from(line.x1 / kTwipsPerPixel, line.y1 / kTwipsPerPixel);
  const QPointF to(line.x2 / kTwipsPerPixel, line.y2 / kTwipsPerPixel);
  const double reach = 2 + weight / 2;
  return QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach);
}

QRectF Reach(const plot::Circle& circle) {
  const double r = circle.radius / kTwipsPerPixel + 2;
  return {circle.cx / kTwipsPerPixel - r, circle.cy / kTwipsPerPixel - r, 2 * r, 2 * r};
}

}  // namespace

int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QRect TwipRect(double x, double y, double width, double height) {
  return {TwipsToPixels(x), TwipsToPixels(y), TwipsToPixels(width), TwipsToPixels(height)};
}

PictureBox::PictureBox(const QString& objectName, double widthTwips, double heightTwips, QWidget* parent)
    : QWidget(parent) {
  setObjectName(objectName);
  at100_ = QSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  FixSizeAt(*this, at100_);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int PictureBox::Border() const { return Zoomed(kBorder); }

PictureBox::Placement PictureBox::Placed() const {
  Placement placed;
  placed.border = Border();
  const QSize inner = size() - QSize(2 * placed.border, 2 * placed.border);
  const QSize inner100 = at100_ - QSize(2 * kBorder, 2 * kBorder);
  if (inner != inner100 && !inner100.isEmpty())
    placed.scale = {static_cast<double>(inner.width()) / inner100.width(),
                    static_cast<double>(inner.height()) / inner100.height()};
  return placed;
}

QRect PictureBox::Placement::ToBox(const QRectF& drawing) const {
  return QRectF(drawing.x() * scale.x() + border, drawing.y() * scale.y() + border, drawing.width() * scale.x(),
                drawing.height() * scale.y())
      .toAlignedRect();
}

void PictureBox::Placement::ToDrawing(QPainter& painter) const {
  if (scale != QPointF(1.0, 1.0)) painter.scale(scale.x(), scale.y());
}

QRect PictureBox::Placement::Area(const plot::Line& line, double weight) const { return ToBox(Reach(line, weight)); }
QRect PictureBox::Placement::Area(const plot::Circle& circle) const { return ToBox(Reach(circle)); }

void PictureBox::EnsureCanvas() {
  const qreal ratio = devicePixelRatioF();
  const int border = Border();
  const QSize pixels = (size() - QSize(2 * border, 2 * border)) * ratio;
  if (!canvas_.isNull() && canvas_.devicePixelRatio() == ratio && canvas_.size() == pixels) return;
  QPixmap fresh(pixels);
  fresh.setDevicePixelRatio(ratio);
  fresh.fill(Qt::transparent);
  // Another zoom or screen: everything since the last Clear() drawn again at the new size, as crisp as ever.
  const bool redraw = !canvas_.isNull() && !asPaths_ && !kept_.empty();
  canvas_ = fresh;
  if (!redraw) return;
  pending_.clear();  // among the kept
  QPainter painter(&canvas_);
  canvasBlank_ = false;
  Placed().ToDrawing(painter);
  for (const Stroke& stroke : kept_) PaintLine(painter, stroke.line, stroke.weight);
}

QColor PictureBox::ColorOf(int colorNumber) const {
  if (colorNumber == plot::kForeground) return Qt::black;
  if (plot::IsComparedTone(colorNumber)) {
    const plot::Rgb tone = plot::ComparedToneColor(colorNumber);
    return {tone.red, tone.green, tone.blue};
  }
  const plot::Rgb rgb = plot::PaletteColor(colorNumber);
  return {rgb.red, rgb.green, rgb.blue};
}

void PictureBox::Clear() {
  pending_.clear();
  kept_.clear();
  EnsureCanvas();
  canvas_.fill(Qt::transparent);
  canvasBlank_ = true;
  update();
}

void PictureBox::PaintLine(QPainter& painter, const plot::Line& line, double weight) const {
  if (weight > 0) {
    // Flat ends: a band's segments meet end to end, and none reaches over the line drawn on it.
    QPen band(ColorOf(line.color), weight);
    band.setCapStyle(Qt::FlatCap);
    painter.setPen(band);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
  } else {
    painter.setPen(LinePen(ColorOf(line.color), painter));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  painter.drawLine(QPointF(line.x1 / kTwipsPerPixel, line.y1 / kTwipsPerPixel),
                   QPointF(line.x2 / kTwipsPerPixel, line.y2 / kTwipsPerPixel));
}

void PictureBox::PaintCircle(QPainter& painter, const plot::Circle& circle) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(LinePen(ColorOf(circle.color), painter));
  painter.setBrush(Qt::NoBrush);
  const double r = circle.radius / kTwipsPerPixel;
  painter.drawEllipse(QPointF(circle.cx / kTwipsPerPixel, circle.cy / kTwipsPerPixel), r, r);
  painter.setRenderHint(QPainter::Antialiasing, false);
}

void PictureBox::DrawLine(const plot::Line& line) { Add({line, 0}); }

void PictureBox::DrawLines(std::span<const plot::Line> lines) {
  if (lines.empty()) return;
  for (const plot::Line& line : lines) kept_.push_back({line, 0});
  if (asPaths_) {
    update();
    return;
  }
  DrawPending();  // what was drawn before stays beneath
  QPainter painter(&canvas_);
  canvasBlank_ = false;
  Placed().ToDrawing(painter);
  for (const plot::Line& line : lines) PaintLine(painter, line);
  painter.end();
  update();
}

void PictureBox::DrawBand(const plot::Line& line, double weight) { Add({line, weight}); }

void PictureBox::Add(const Stroke& stroke) {
  kept_.push_back(stroke);
  if (asPaths_) {
    update();
    return;
  }
  pending_.push_back(stroke);
  // A box that is not painted (hidden) still keeps what it was given, in bounded room.
  if (pending_.size() >= kMostPending) DrawPending();
  update(Placed().Area(stroke.line, stroke.weight));
}

void PictureBox::DrawPending() {
  EnsureCanvas();
  if (pending_.empty()) return;
  QPainter painter(&canvas_);
  canvasBlank_ = false;
  Placed().ToDrawing(painter);
  for (const Stroke& stroke : pending_) PaintLine(painter, stroke.line, stroke.weight);
  pending_.clear();
}

void PictureBox::AddFixedLine(const plot::Line& line) {
  fixedLines_.push_back(line);
  update();
}

QRect PictureBox::FigureArea() const {
  const Placement placed = Placed();
  QRect area;
  for (const plot::Line& line : figureLines_) area |= placed.Area(line);
  for (const plot::Circle& circle : figureCircles_) area |= placed.Area(circle);
  return area;
}

void PictureBox::SetFigure(std::span<const plot::Line> lines, std::span<const plot::Circle> circles) {
  const QRect before = FigureArea();
  figureLines_.assign(lines.begin(), lines.end());
  figureCircles_.assign(circles.begin(), circles.end());
  // Where the figure was and where it is now; the rest of the box has not changed.
  update(QRegion(before) | FigureArea());
}

void PictureBox::DrawAsPaths() {
  if (asPaths_) return;
  asPaths_ = true;
  pending_.clear();
  EnsureCanvas();
  canvas_.fill(Qt::transparent);
  canvasBlank_ = true;
  update();
}

void PictureBox::PaintDrawingsAsPaths(QPainter& painter) const {
  // A tick's segment starts where the last one of its series ended: each
  // colour's drawings are one path, broken only where a segment starts afresh.
  struct Trace {
    QPainterPath path;
    QPointF end;
  };
  // Bands (the larger weights) first, then an earlier run's tones beneath the lines drawn over them.
  std::map<std::tuple<double, bool, int>, Trace> traces;
  for (const Stroke& stroke : kept_) {
    const std::tuple<double, bool, int> key{-stroke.weight, !plot::IsComparedTone(stroke.line.color),
                                            stroke.line.color};
    const QPointF from(stroke.line.x1 / kTwipsPerPixel, stroke.line.y1 / kTwipsPerPixel);
    const QPointF to(stroke.line.x2 / kTwipsPerPixel, stroke.line.y2 / kTwipsPerPixel);
    auto [found, fresh] = traces.try_emplace(key);
    Trace& trace = found->second;
    if (fresh || trace.end != from) trace.path.moveTo(from);
    trace.path.lineTo(to);
    trace.end = to;
  }
  painter.setBrush(Qt::NoBrush);
  for (const auto& [key, trace] : traces) {
    const double weight = -std::get<0>(key);
    const QColor colour = ColorOf(std::get<2>(key));
    QPen pen = weight > 0 ? QPen(colour, weight) : LinePen(colour, painter);
    if (weight > 0) pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawPath(trace.path);
  }
}

QImage PictureBox::Snapshot() const {
  QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatioF());
  image.fill(Qt::transparent);
  const_cast<PictureBox*>(this)->render(&image);
  return image;
}

void PictureBox::paintEvent(QPaintEvent* event) {
  DrawPending();
  QPainter painter(this);
  const Placement placed = Placed();
  const int border = placed.border;
  const QRect inside = rect().adjusted(border, border, -border, -border);
  // The sunken border only when the damage reaches it: what a tick draws lies inside.
  if (!inside.contains(event->rect())) {
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = border;
    frame.frameShape = QFrame::Panel;
    frame.state |= QStyle::State_Sunken;
    painter.fillRect(rect(), palette().color(QPalette::Window));
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  }
  // The paint is clipped to the damage, so only that much of the drawings is copied, onto the box's ground.
  if (inside.contains(event->rect())) painter.fillRect(event->rect(), palette().color(QPalette::Window));
  const bool paths = asPaths_ || figure_;
  // A canvas nothing was drawn on (the building's) would only be blended in as nothing.
  if (!paths && !canvasBlank_) painter.drawPixmap(QPointF(border, border), canvas_);
  painter.translate(border, border);
  painter.setClipRect(QRect(QPoint(0, 0), inside.size()));
  placed.ToDrawing(painter);
  if (paths) PaintDrawingsAsPaths(painter);
  // Only what the damage reaches: a graph's axes cross it whole, a tick touches a few pixels.
  const QRect damage = event->rect();
  for (std::size_t i = 0; i < std::max(figureLines_.size(), figureCircles_.size()); ++i) {
    if (i < figureLines_.size() && placed.Area(figureLines_[i]).intersects(damage))
      PaintLine(painter, figureLines_[i]);
    if (i < figureCircles_.size() && placed.Area(figureCircles_[i]).intersects(damage))
      PaintCircle(painter, figureCircles_[i]);
  }
  for (const plot::Line& line : fixedLines_)
    if (placed.Area(line).intersects(damage)) PaintLine(painter, line);
}

}  // namespace sway::gui
