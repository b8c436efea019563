/*
 * Paints the period-error chart into an in-memory image with QPainter and saves it as a PNG. A
 * fixed frame maps data coordinates to pixels, and the drawing helpers place their data through
 * it, so curve, points, grid and limit line agree. The painter is shared state: a helper leaves
 * its pen and brush behind, and the next one sets what it needs. Later strokes cover earlier ones,
 * so the order of the calls decides what stays visible.
 */
#include "tools/period_plot.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>

#include "common/exact/exact_solutions.h"
#include "tools/report_format.h"

namespace verification {

using namespace sway;  // the exact solutions the programs share
namespace {

constexpr int kWidth = 800, kHeight = 500;
// Margins in pixels around the plot area, which leaves 800 - 78 - 24 = 698 by 500 - 46 - 62 = 392
// for the data. The left and bottom ones hold the tick labels and axis titles.
constexpr double kLeft = 78, kRight = 24, kTop = 46, kBottom = 62;
constexpr double kXMax = 0.6;   // dt / T
constexpr double kYMax = 24.0;  // per cent
constexpr double kYTick = 4.0;
const QColor kCurveColor(31, 90, 170);
const QColor kPointColor(200, 70, 30);
const QColor kLimitColor(110, 110, 110);

struct Frame {
  QRectF area{kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom};
  // Pixel rows count downwards, so the percentage is subtracted from the bottom edge. At(0.3, 12)
  // is the middle of the area: x = 78 + 0.5 * 698 = 427, y = 438 - 0.5 * 392 = 242.
  QPointF At(double stepOverPeriod, double percent) const {
    return {area.left() + stepOverPeriod / kXMax * area.width(), area.bottom() - percent / kYMax * area.height()};
  }
};

// Fixed decimals hide binary rounding: 3 * 0.1 is slightly above 0.3 and still prints as 0.3.
QString Label(double value, int decimals) { return QString::number(value, 'f', decimals); }

void DrawAxes(QPainter& p, const Frame& f) {
  const QFontMetrics metrics(p.font());
  p.setPen(QPen(QColor(225, 225, 225), 1));
  // The count 6 is tied to the axis ranges: 6 * 0.1 = kXMax and 6 * kYTick = kYMax. A new range
  // needs new counts here and in the tick loops below.
  for (int i = 1; i <= 6; ++i) p.drawLine(f.At(i * 0.1, 0), f.At(i * 0.1, kYMax));
  for (int i = 1; i <= 6; ++i) p.drawLine(f.At(0, i * kYTick), f.At(kXMax, i * kYTick));

  p.setPen(QPen(Qt::black, 1.2));
  p.drawRect(f.area);
  for (int i = 0; i <= 6; ++i) {
    const QPointF base = f.At(i * 0.1, 0);
    p.drawLine(base, base + QPointF(0, 6));
    const QString text = Label(i * 0.1, 1);
    p.drawText(QPointF(base.x() - metrics.horizontalAdvance(text) / 2.0, base.y() + 8 + metrics.ascent()), text);
  }
  for (int i = 0; i <= 6; ++i) {
    const QPointF base = f.At(0, i * kYTick);
    p.drawLine(base, base - QPointF(6, 0));
    const QString text = Label(i * kYTick, 0);
    p.drawText(QPointF(base.x() - 10 - metrics.horizontalAdvance(text), base.y() + metrics.ascent() / 2.0 - 1), text);
  }
  const QString xTitle = QStringLiteral("time step / natural period, Δt / T");
  p.drawText(QPointF(f.area.center().x() - metrics.horizontalAdvance(xTitle) / 2.0, kHeight - 16), xTitle);
  const QString yTitle = QStringLiteral("period elongation (T̄ − T) / T  [%]");
  p.save();
  // After the quarter turn text runs up the page, so it starts half its length below the middle of
  // the axis to end up centred.
  p.translate(22, f.area.center().y() + metrics.horizontalAdvance(yTitle) / 2.0);
  p.rotate(-90);
  p.drawText(QPointF(0, 0), yTitle);
  p.restore();

  QFont title = p.font();
  title.setPixelSize(16);
  title.setBold(true);
  // The larger title font is confined to this save and restore, since the later helpers measure
  // and draw with the painter's current font.
  p.save();
  p.setFont(title);
  const QString heading = QStringLiteral("Linear acceleration method: period error of an undamped oscillator");
  p.drawText(QPointF(kWidth / 2.0 - QFontMetrics(title).horizontalAdvance(heading) / 2.0, 28), heading);
  p.restore();
}

void DrawCurve(QPainter& p, const Frame& f) {
  // Starts at zero error for a vanishing step, so MethodPeriodRatio is not asked for r = 0.
  QPainterPath path(f.At(0, 0));
  constexpr int kSamples = 400;
  for (int i = 1; i <= kSamples; ++i) {
    // The last sample just inside the limit, where rounding cannot push asin beyond its domain.
    const double r = kStabilityLimit * i / kSamples * (1.0 - 1e-12);
    path.lineTo(f.At(r, (MethodPeriodRatio(r) - 1.0) * 100.0));
  }
  p.setPen(QPen(kCurveColor, 2.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void DrawPoint(QPainter& p, QPointF at) {
  p.setPen(QPen(kPointColor, 1.6));
  p.setBrush(Qt::white);
  p.drawEllipse(at, 4.0, 4.0);
}

void DrawLimit(QPainter& p, const Frame& f) {
  // Beyond the limit the computed motion grows without bound: no period to show.
  const QRectF unstable(f.At(kStabilityLimit, kYMax), f.At(kXMax, 0));
  p.fillRect(unstable, QColor(242, 242, 242));
  p.save();
  p.setPen(kLimitColor);
  // With the origin at the centre of the shaded band, the turned text needs only half its width as
  // an offset.
  p.translate(unstable.center());
  p.rotate(-90);
  const QString grows = QStringLiteral("unstable: the response grows");
  p.drawText(QPointF(-QFontMetrics(p.font()).horizontalAdvance(grows) / 2.0, 5), grows);
  p.restore();

  QPen dashed(kLimitColor, 1.5, Qt::DashLine);
  p.setPen(dashed);
  p.drawLine(f.At(kStabilityLimit, 0), f.At(kStabilityLimit, kYMax));
  const QString text = QStringLiteral("√12/(2π) = ") + QString::fromStdString(Significant(kStabilityLimit, 3));
  const QFontMetrics metrics(p.font());
  p.setPen(kLimitColor);
  const QPointF top = f.At(kStabilityLimit, kYMax);
  p.drawText(QPointF(top.x() - 6 - metrics.horizontalAdvance(text), top.y() + 16), text);
}

void DrawLegend(QPainter& p, const Frame& f) {
  const QFontMetrics metrics(p.font());
  const QString entries[] = {QStringLiteral("closed form, β = 1/6, γ = 1/2"),
                             QStringLiteral("measured from monosway runs"), QStringLiteral("stability limit")};
  double widest = 0;
  for (const QString& e : entries) widest = std::max<double>(widest, metrics.horizontalAdvance(e));
  const double line = metrics.height() + 6;
  // Text begins 50 pixels inside the box, so widest + 58 leaves 8 at the right; the 10 added to
  // the three rows is split 5 above and 5 below.
  const QRectF box(f.area.left() + 14, f.area.top() + 14, widest + 58, 3 * line + 10);
  p.setPen(QPen(QColor(160, 160, 160), 1));
  p.setBrush(Qt::white);
  p.drawRect(box);
  for (int i = 0; i < 3; ++i) {
    const double y = box.top() + 5 + line * (i + 0.5);
    const QPointF from(box.left() + 10, y), to(box.left() + 40, y);
    if (i == 0) {
      p.setPen(QPen(kCurveColor, 2.0));
      p.drawLine(from, to);
    } else if (i == 1) {
      DrawPoint(p, (from + to) / 2.0);
    } else {
      p.setPen(QPen(kLimitColor, 1.5, Qt::DashLine));
      p.drawLine(from, to);
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(box.left() + 50, y + metrics.ascent() / 2.0 - 1), entries[i]);
  }
}

}  // namespace

bool WritePeriodErrorPlot(const std::vector<AccuracyPoint>& points, const std::string& pngPath) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  p.setFont(font);
  const Frame f;
  // The grid goes down first because the limit shading has to cover it beyond the limit; the
  // points come last so the curve does not run through their white centres.
  DrawAxes(p, f);
  p.save();
  // A point whose fit found no period has ratio 0 and would land at -100 per cent; the clip keeps
  // such marks out of the margins. The matching restore lifts it, so the border keeps the outer
  // half of its stroke.
  p.setClipRect(f.area);
  DrawLimit(p, f);
  DrawCurve(p, f);
  for (const AccuracyPoint& point : points)
    DrawPoint(p, f.At(point.stepOverPeriod, (point.measuredRatio - 1.0) * 100.0));
  p.restore();
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(f.area);  // again, over the shading
  DrawLegend(p, f);
  // Painting has to be finished before the image is written out.
  p.end();
  return image.save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace verification
