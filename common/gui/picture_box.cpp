#include "common/gui/picture_box.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <cmath>

namespace sway::gui {

namespace {

// One pixel of the drawing, not of the device: on a 2x screen a graph line
// is two device pixels wide and keeps its weight beside the text.
QPen LinePen(const QColor& color) { return QPen(color, 1.0); }

}  // namespace

int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QRect TwipRect(double x, double y, double width, double height) {
  return {TwipsToPixels(x), TwipsToPixels(y), TwipsToPixels(width), TwipsToPixels(height)};
}

PictureBox::PictureBox(const QString& objectName, double widthTwips, double heightTwips, QWidget* parent)
    : QWidget(parent) {
  setObjectName(objectName);
  setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::EnsureCanvas() {
  const qreal ratio = devicePixelRatioF();
  const QSize inner = size() - QSize(2 * kBorder, 2 * kBorder);
  if (!canvas_.isNull() && canvas_.devicePixelRatio() == ratio) return;
  QPixmap fresh(inner * ratio);
  fresh.setDevicePixelRatio(ratio);
  fresh.fill(palette().color(QPalette::Window));
  if (!canvas_.isNull()) {
    QPainter painter(&fresh);
    painter.drawPixmap(QPointF(0, 0), canvas_);
  }
  canvas_ = fresh;
}

QColor PictureBox::ColorOf(int colorNumber) const {
  if (colorNumber == plot::kForeground) return Qt::black;
  const plot::Rgb rgb = plot::PaletteColor(colorNumber);
  return {rgb.red, rgb.green, rgb.blue};
}

void PictureBox::Clear() {
  EnsureCanvas();
  canvas_.fill(palette().color(QPalette::Window));
  update();
}

void PictureBox::DrawLine(const plot::Line& line) {
  EnsureCanvas();
  QPainter painter(&canvas_);
  painter.setPen(LinePen(ColorOf(line.color)));
  const QPointF from(line.x1 / kTwipsPerPixel, line.y1 / kTwipsPerPixel);
  const QPointF to(line.x2 / kTwipsPerPixel, line.y2 / kTwipsPerPixel);
  painter.drawLine(from, to);
  const QRectF touched = QRectF(from, to).normalized().adjusted(-2, -2, 2, 2);
  update(touched.translated(kBorder, kBorder).toAlignedRect());
}

void PictureBox::DrawCircle(const plot::Circle& circle) {
  EnsureCanvas();
  QPainter painter(&canvas_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(LinePen(ColorOf(circle.color)));
  painter.setBrush(Qt::NoBrush);
  const double r = circle.radius / kTwipsPerPixel;
  const QPointF centre(circle.cx / kTwipsPerPixel, circle.cy / kTwipsPerPixel);
  painter.drawEllipse(centre, r, r);
  update(QRectF(centre.x() - r - 2, centre.y() - r - 2, 2 * r + 4, 2 * r + 4)
             .translated(kBorder, kBorder)
             .toAlignedRect());
}

void PictureBox::AddFixedLine(const plot::Line& line) {
  fixedLines_.push_back(line);
  update();
}

QImage PictureBox::Snapshot() const {
  QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatioF());
  image.fill(Qt::transparent);
  const_cast<PictureBox*>(this)->render(&image);
  return image;
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
  EnsureCanvas();
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = rect();
  frame.lineWidth = kBorder;
  frame.frameShape = QFrame::Panel;
  frame.state |= QStyle::State_Sunken;
  painter.fillRect(rect(), palette().color(QPalette::Window));
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  painter.drawPixmap(QPointF(kBorder, kBorder), canvas_);
  painter.translate(kBorder, kBorder);
  painter.setClipRect(QRect(QPoint(0, 0), size() - QSize(2 * kBorder, 2 * kBorder)));
  for (const plot::Line& line : fixedLines_) {
    painter.setPen(LinePen(ColorOf(line.color)));
    painter.drawLine(QPointF(line.x1 / kTwipsPerPixel, line.y1 / kTwipsPerPixel),
                     QPointF(line.x2 / kTwipsPerPixel, line.y2 / kTwipsPerPixel));
  }
}

}  // namespace sway::gui
