/*
 * Draws an acceleration record as a trace scaled to its own peak, with a circle on the peak and
 * captions for its value and the duration. SetRecord stores the samples with their peak and asks
 * for a repaint; paintEvent then places everything through PointAt, which maps a sample to pixels
 * inside PlotArea. PeakMark uses the same mapping, so it agrees with the circle drawn.
 */
#include "common/gui/ground_record_plot.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "common/gui/controls.h"
#include "common/gui/zoom.h"
#include "common/text/numbers.h"

namespace sway::gui {
namespace {

// One pixel of the screen at 100 %, as wide as the zoom makes a pixel otherwise.
double Hairline() { return Zoom() == 1.0 ? 0.0 : Zoom(); }

}  // namespace

RecordPlot::RecordPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pctRecord"));
  setAccessibleName(QCoreApplication::translate("GroundRecordPlot", "記録の波形"));
  FixSizeAt(*this, {300, 110});
}

// The peak is found here once because PointAt scales by it; values_ and peak_ must change
// together.
void RecordPlot::SetRecord(const std::vector<double>& accelerations, double timeStep) {
  values_ = accelerations;
  timeStep_ = timeStep;
  peak_ = PeakAcceleration(values_);
  update();
}

// timeStep_ may keep its old value, as an empty plot never reads it.
void RecordPlot::Clear() {
  values_.clear();
  peak_ = {};
  update();
}

QRectF RecordPlot::PlotArea() const {
  // Room above for the peak's value and below for the duration.
  return QRectF(Zoomed(6), Zoomed(18), width() - Zoomed(12), height() - Zoomed(36));
}

// The first sample falls on the left edge and the last on the right; y is subtracted because
// pixels count downwards. With a peak of 200, a value of -100 lies a quarter of the area's height
// below the middle. The fallbacks to 1 avoid dividing by zero for a single sample or an all-zero
// record.
QPointF RecordPlot::PointAt(std::size_t index, double value) const {
  const QRectF area = PlotArea();
  const double last = values_.size() > 1 ? static_cast<double>(values_.size() - 1) : 1.0;
  const double reach = std::fabs(peak_.value) > 0.0 ? std::fabs(peak_.value) : 1.0;
  return {area.left() + area.width() * static_cast<double>(index) / last,
          area.center().y() - area.height() / 2.0 * value / reach};
}

std::optional<QPointF> RecordPlot::PeakMark() const {
  if (values_.empty()) return std::nullopt;
  return PointAt(peak_.index, peak_.value);
}

void RecordPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRectF area = PlotArea();
  // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
  painter.setPen(QPen(Qt::gray, Hairline()));
  painter.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
  // An empty record still shows the frame and zero line, but has no peak or duration to draw.
  if (values_.empty()) return;

  // Many samples to a pixel: each pixel column draws its least and largest value.
  const auto columns = static_cast<std::size_t>(std::max(1.0, area.width()));
  QPolygonF trace;
  if (values_.size() <= 2 * columns) {
    for (std::size_t i = 0; i < values_.size(); ++i) trace << PointAt(i, values_[i]);
  } else {
    // Rounded up so the groups never outnumber the columns: 1000 samples over 288 columns give 4
    // to a group and 250 groups.
    const std::size_t perColumn = (values_.size() + columns - 1) / columns;
    for (std::size_t first = 0; first < values_.size(); first += perColumn) {
      const std::size_t end = std::min(values_.size(), first + perColumn);
      const auto [low, high] = std::minmax_element(values_.begin() + static_cast<std::ptrdiff_t>(first),
                                                   values_.begin() + static_cast<std::ptrdiff_t>(end));
      const auto lowIndex = static_cast<std::size_t>(low - values_.begin());
      const auto highIndex = static_cast<std::size_t>(high - values_.begin());
      // The two extremes go in by time, not by size, so the trace never runs backwards. The
      // record's largest value is an extreme of its own group, so thinning keeps it.
      trace << PointAt(std::min(lowIndex, highIndex), values_[std::min(lowIndex, highIndex)])
            << PointAt(std::max(lowIndex, highIndex), values_[std::max(lowIndex, highIndex)]);
    }
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 128), Hairline()));
  painter.drawPolyline(trace);

  const QPointF mark = PointAt(peak_.index, peak_.value);
  painter.setPen(QPen(Qt::red, 1.5 * Zoom()));
  painter.drawEllipse(mark, 4.0 * Zoom(), 4.0 * Zoom());
  painter.setPen(palette().color(QPalette::WindowText));
  // The caption gives the peak's size without its sign; its time is index times step, so sample
  // 250 at 0.02 s reads 5 s.
  const QString peakText = QCoreApplication::translate("GroundRecordPlot", "最大 %1 cm/s² (%2 秒)")
                               .arg(QString::fromStdString(FormatSignificant(std::fabs(peak_.value), 6)),
                                    FormattedNumber(timeStep_ * static_cast<double>(peak_.index)));
  painter.drawText(QRectF(area.left(), 0, area.width(), area.top()), Qt::AlignLeft | Qt::AlignVCenter, peakText);
  // The duration counts steps, one fewer than samples: 1001 samples at 0.02 s last 20 s.
  const QString span =
      QCoreApplication::translate("GroundRecordPlot", "0 秒 … %1 秒").arg(FormattedNumber(timeStep_ * static_cast<double>(values_.size() - 1)));
  painter.drawText(QRectF(area.left(), area.bottom(), area.width(), height() - area.bottom()),
                   Qt::AlignRight | Qt::AlignVCenter, span);
}

}  // namespace sway::gui
