/*
 * Lays out and paints a response spectrum on a fixed logical canvas, which PaintSpectrumChart
 * scales onto the target it is given. FrameOf derives both axes from the data, and Frame::At then
 * turns a period and a value into a canvas point for the grid, curves, markers and tripartite
 * lines alike. The frame is not kept: ChartPoint, TripartiteLabels and ChartLegendBox build it
 * anew from the same data, so their answers match what is painted. The widget at the end holds
 * only the data and repaints the whole chart from it.
 */
#include "common/gui/peak_response_chart.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/gui/controls.h"
#include "common/gui/zoom.h"
#include "common/text/numbers.h"
#include "common/display/plot_geometry.h"

namespace sway::gui {
namespace {

// The bottom margin holds three rows of text: with the plot ending at 460 - 62 = 398, the tick
// numbers come just below it, the period title at 438 and the note at 454.
constexpr double kLeft = 78, kTop = 40, kRight = 24, kBottom = 62;  // margins of the plot area, logical units
constexpr double kMostDecades = 6;                                  // a log value axis spans at most this

QColor Palette(int index) {
  const plot::Rgb rgb = plot::PaletteColor(index);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// 1, 2 or 5 times a power of ten, at least value.
double NiceStep(double value) {
  // Needs a value above 0 for the logarithm. For 0.7 the decade is 0.1; 0.1, 0.2 and 0.5 all fall
  // short, so the result is 10 * 0.1 = 1. The tolerance below keeps a value a rounding error above
  // 2 from jumping to 5.
  const double decade = std::pow(10.0, std::floor(std::log10(value)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * decade >= value * (1.0 - 1e-12)) return factor * decade;
  return 10.0 * decade;
}

// The ends must differ, and on a log axis both must be positive, or Fraction divides by zero or
// takes a logarithm that does not exist. LinearAxis and LogAxis keep to this for empty data too.
struct Axis {
  bool log = false;
  double low = 0, high = 1;  // ends of the axis, in data units

  // 0 at low, 1 at high.
  double Fraction(double v) const {
    // Not clamped: a value beyond an end gives a fraction below 0 or above 1 and so a point
    // outside the plot. On a log axis from 0.1 to 10, the value 1 gives (0 + 1) / (1 + 1) = 0.5.
    return log ? (std::log10(v) - std::log10(low)) / (std::log10(high) - std::log10(low)) : (v - low) / (high - low);
  }
  bool Shows(double v) const { return std::isfinite(v) && (!log || v > 0.0); }
};

// Starts at 0 and ends on a whole step: 980 / 5 = 196 gives a step of 200, and 4.9 steps round up
// to 5, so the axis ends at 1000. With nothing positive to show it stays 0 to 1.
Axis LinearAxis(double largest) {
  Axis axis;
  if (!(largest > 0.0) || !std::isfinite(largest)) return axis;
  const double step = NiceStep(largest / 5.0);
  axis.high = std::ceil(largest / step * (1.0 - 1e-12)) * step;
  return axis;
}

// Widens the range to whole decades: 0.03 to 450 becomes 0.01 to 1000. Ticks relies on both ends
// being powers of ten.
Axis LogAxis(double smallest, double largest) {
  Axis axis{true, 1.0, 10.0};
  if (!(largest > 0.0) || !std::isfinite(largest)) return axis;
  // The smallest is still 0 when no period of the data is positive but a marker's is, since
  // FrameOf lets markers move only the longest period.
  if (!(smallest > 0.0) || smallest > largest) smallest = largest;
  // The small offsets here and below keep a logarithm a rounding error off a whole number from
  // adding an empty decade.
  axis.high = std::pow(10.0, std::ceil(std::log10(largest) - 1e-12));
  axis.low = std::pow(10.0, std::floor(std::log10(smallest) + 1e-12));
  // Very small values are given up rather than squeezing the rest: with a high end of 1000 the low
  // end is never under 0.001.
  axis.low = std::max(axis.low, axis.high / std::pow(10.0, kMostDecades));
  // Data lying on a single power of ten would give an axis of no length; 10 alone becomes 1 to 10.
  if (axis.low >= axis.high) axis.low = axis.high / 10.0;
  return axis;
}

struct Frame {
  QRectF plot;
  Axis x, y;

  QPointF At(double period, double value) const {
    return {plot.left() + x.Fraction(period) * plot.width(), plot.bottom() - y.Fraction(value) * plot.height()};
  }
};

// Fits the axes to everything that can be drawn, markers included, so that a marker beyond the
// curves' longest period or above their largest value still falls within the plot.
Frame FrameOf(const SpectrumChartData& data) {
  const bool logPeriod = data.axes != SpectrumAxes::Linear;
  double shortest = 0, longest = 0, smallest = 0, largest = 0;
  for (const double t : data.periods) {
    if (!(t > 0.0)) continue;
    shortest = shortest > 0.0 ? std::min(shortest, t) : t;
    longest = std::max(longest, t);
  }
  const auto take = [&](double period, double v) {
    // A value at period 0 has no place on a log period axis, so it must not stretch the value axis
    // either.
    if (!std::isfinite(v) || (logPeriod && !(period > 0.0))) return;
    largest = std::max(largest, v);
    // Here, as for the shortest period above, 0 means that no positive number has been met yet.
    if (v > 0.0) smallest = smallest > 0.0 ? std::min(smallest, v) : v;
  };
  for (const SpectrumCurve& curve : data.curves)
    for (std::size_t i = 0; i < curve.values.size() && i < data.periods.size(); ++i)
      take(data.periods[i], curve.values[i]);
  for (const SpectrumMarker& marker : data.markers) {
    take(marker.period, marker.value);
    longest = std::max(longest, marker.period);
  }
  Frame frame;
  frame.plot = ChartPlotArea();
  frame.x = logPeriod ? LogAxis(shortest, longest) : LinearAxis(longest);
  frame.y = data.axes == SpectrumAxes::Linear ? LinearAxis(largest) : LogAxis(smallest, largest);
  return frame;
}

struct Tick {
  double value;
  bool labelled;
};

std::vector<Tick> Ticks(const Axis& axis) {
  std::vector<Tick> ticks;
  if (!axis.log) {
    // Gives the same step that LinearAxis chose, as its high end is 3 to 5 of those steps: 1000 /
    // 5 = 200, with ticks at 0, 200 and so on to 1000.
    const double step = NiceStep(axis.high / 5.0);
    // Each tick is multiplied out instead of summed, and the tolerance keeps the last one, at the
    // axis's end, despite rounding.
    for (int k = 0; k * step <= axis.high * (1.0 + 1e-12); ++k) ticks.push_back({k * step, true});
    return ticks;
  }
  // The ends are powers of ten, but their logarithms may come out just below a whole number, which
  // a plain cast would cut to the decade before.
  const int first = static_cast<int>(std::lround(std::log10(axis.low)));
  const int last = static_cast<int>(std::lround(std::log10(axis.high)));
  // An axis from 0.1 to 10 spans two decades and is labelled 0.1, 0.2, 0.5, 1, 2, 5, 10.
  const bool few = last - first <= 2;  // few decades: 2 and 5 are labelled as well
  for (int e = first; e <= last; ++e) {
    const double decade = std::pow(10.0, e);
    ticks.push_back({decade, true});
    // The last decade is the end of the axis; its multiples would lie beyond it.
    if (e == last) break;
    for (int m = 2; m <= 9; ++m) ticks.push_back({m * decade, few && (m == 2 || m == 5)});
  }
  return ticks;
}

// Sized in pixels, not points, so that text is measured in canvas units and scales with the
// drawing, whatever the resolution of the device.
QFont ChartFont(double pixelSize) {
  QFont font;
  font.setPixelSize(static_cast<int>(pixelSize));
  return font;
}

void DrawGridAndAxes(QPainter& p, const Frame& f, const SpectrumChartData& data) {
  const QPen grid(QColor(200, 200, 200), 0.6, Qt::DotLine);
  const QPen axisPen(Qt::black, 1.0);
  p.setFont(ChartFont(11));
  const QFontMetricsF metrics(p.font());
  for (const Tick& tick : Ticks(f.x)) {
    // Only x is used, but At computes both coordinates; the low end is passed on a log axis
    // because 0 has no logarithm.
    const double x = f.At(tick.value, f.y.log ? f.y.low : 0.0).x();
    p.setPen(grid);
    if (tick.labelled) p.drawLine(QPointF(x, f.plot.top()), QPointF(x, f.plot.bottom()));
    p.setPen(axisPen);
    p.drawLine(QPointF(x, f.plot.bottom()), QPointF(x, f.plot.bottom() + (tick.labelled ? 5 : 3)));
    if (tick.labelled) {
      const QString text = FormattedNumber(tick.value);
      p.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2, f.plot.bottom() + 8 + metrics.ascent()), text);
    }
  }
  for (const Tick& tick : Ticks(f.y)) {
    const double y = f.At(f.x.log ? f.x.low : 0.0, tick.value).y();
    p.setPen(grid);
    if (tick.labelled) p.drawLine(QPointF(f.plot.left(), y), QPointF(f.plot.right(), y));
    p.setPen(axisPen);
    p.drawLine(QPointF(f.plot.left() - (tick.labelled ? 5 : 3), y), QPointF(f.plot.left(), y));
    if (tick.labelled) {
      const QString text = FormattedNumber(tick.value);
      p.drawText(QPointF(f.plot.left() - 8 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2 - 1), text);
    }
  }
  p.setPen(axisPen);
  // The brush stays off for DrawCurves as well, whose open paths would be filled under another
  // one.
  p.setBrush(Qt::NoBrush);
  p.drawRect(f.plot);

  p.setFont(ChartFont(12));
  const QFontMetricsF labels(p.font());
  const QString periodTitle = QCoreApplication::translate("ResponseSpectrumChart", "周期 T (s)");
  p.drawText(QPointF(f.plot.center().x() - labels.horizontalAdvance(periodTitle) / 2, f.plot.bottom() + 40),
             periodTitle);
  p.save();
  // After the quarter turn the text runs upwards, so half its width is taken off along the turned
  // x axis to centre it on the plot's height.
  p.translate(16, f.plot.center().y());
  p.rotate(-90);
  p.drawText(QPointF(-labels.horizontalAdvance(data.valueAxis) / 2, labels.ascent()), data.valueAxis);
  p.restore();
  p.setFont(ChartFont(14));
  p.drawText(QPointF(f.plot.left(), 26), data.title);
  if (!data.note.isEmpty()) {
    p.setFont(ChartFont(11));
    p.drawText(QPointF(f.plot.left(), kChartHeight - 6), data.note);
  }
}

// The sizes here and the offsets in DrawLegend belong together: text begins 32 from the box's left
// and 6 are left after the widest one, hence 38; the box stands 8 from the plot's right edge,
// hence 46. The row height must be the same in both.
QRectF LegendBox(const Frame& f, const SpectrumChartData& data) {
  if (data.curves.empty()) return {};
  const QFontMetricsF metrics(ChartFont(11));
  double widest = 0;
  for (const SpectrumCurve& curve : data.curves) widest = std::max(widest, metrics.horizontalAdvance(curve.legend));
  const double row = metrics.height() + 2;
  return {f.plot.right() - widest - 46, f.plot.top() + 8, widest + 38,
          row * static_cast<double>(data.curves.size()) + 8};
}

// The value at a height of the canvas on a logarithmic value axis.
double ValueAt(const Frame& f, double y) {
  // Undoes the vertical half of Frame::At. Canvas y grows downwards, so the height is measured
  // from the plot's bottom; halfway up an axis from 1 to 100 the value is 10.
  const double fraction = (f.plot.bottom() - y) / f.plot.height();
  return std::pow(10.0, std::log10(f.y.low) + fraction * (std::log10(f.y.high) - std::log10(f.y.low)));
}

struct TripartiteLine {
  double value;       // Sd (cm) or pSa (cm/s^2)
  bool displacement;  // constant Sd: falling with T; constant pSa: rising
  QString text;
};

std::vector<TripartiteLine> TripartiteLines(const Frame& f, const SpectrumChartData& data) {
  const double twoPi = 2.0 * std::numbers::pi;
  // Rounds outwards to whole decades, so the first and last lines may miss the plot; the clip
  // hides those and LabelsOf gives them no name.
  const auto decades = [](double low, double high) {
    std::vector<double> values;
    if (!(low > 0.0) || !(high > low)) return values;
    for (int e = static_cast<int>(std::floor(std::log10(low))); e <= static_cast<int>(std::ceil(std::log10(high))); ++e)
      values.push_back(std::pow(10.0, e));
    return values;
  };
  std::vector<TripartiteLine> lines;
  // Sd = pSv T / (2 pi) is least at the plot's lower left corner and greatest at its upper right.
  // For 0.1 to 100 cm/s over 0.01 to 10 s that is 0.00016 to 159 cm, so the lines run from 0.0001
  // to 1000 cm.
  for (const double sd : decades(f.y.low * f.x.low / twoPi, f.y.high * f.x.high / twoPi))
    lines.push_back({sd, true, FormattedNumber(sd) + QStringLiteral(" cm")});
  const double unit = data.accelerationUnit > 0.0 ? data.accelerationUnit : 1.0;
  // pSa = 2 pi pSv / T has its extremes at the other two corners. The decades are round in the
  // labelled unit and then turned back to cm/s^2: with 980.665 per unit, the line named 0.1 is
  // held as 98.0665.
  for (const double psa : decades(twoPi * f.y.low / f.x.high / unit, twoPi * f.y.high / f.x.low / unit))
    lines.push_back({psa * unit, false, FormattedNumber(psa) + QStringLiteral(" ") + data.accelerationUnitName});
  return lines;
}

// pSv on a line at the period t: 2 pi Sd / t, or pSa t / (2 pi).
double LineVelocity(const TripartiteLine& line, double t) {
  const double twoPi = 2.0 * std::numbers::pi;
  return line.displacement ? twoPi * line.value / t : line.value * t / twoPi;
}

// The period where a line has the velocity v.
double LinePeriod(const TripartiteLine& line, double v) {
  const double twoPi = 2.0 * std::numbers::pi;
  return line.displacement ? twoPi * line.value / v : twoPi * v / line.value;
}

// Both the painting and TripartiteLabels take the names from here. Places are given in the order
// of the lines, constant Sd first, and a name that would touch an earlier one, the legend or the
// plot's edge is dropped while its line is still drawn.
std::vector<ChartLabel> LabelsOf(const Frame& f, const SpectrumChartData& data) {
  const QFontMetricsF metrics(ChartFont(10));
  const QRectF legend = LegendBox(f, data);
  std::vector<ChartLabel> labels;
  const auto inside = [](double v, double low, double high) { return v >= low && v <= high; };
  // The text beside a point of the line: below it at the top edge, above it elsewhere.
  const auto boxAt = [&](const QPointF& at, const QString& text, bool below) {
    const double width = metrics.horizontalAdvance(text);
    const double top = below ? at.y() + 2 : at.y() - 2 - metrics.height();
    return QRectF(at.x() + 3, top, width, metrics.height());
  };
  for (const TripartiteLine& line : TripartiteLines(f, data)) {
    // Where the line enters the plot: the top (Sd) or bottom (pSa) edge, else the left edge.
    const double edge = line.displacement ? f.y.high : f.y.low;
    // Sd lines fall with the period and so come in through the top, pSa lines rise and come in
    // through the bottom. With a top of 100 cm/s, the 10 cm line enters at 2 pi * 10 / 100 = 0.63
    // s.
    const double t = LinePeriod(line, edge);
    QRectF box;
    if (inside(t, f.x.low, f.x.high)) {
      box = boxAt(f.At(t, edge), line.text, line.displacement);
    } else {
      // The line meets its edge outside the period range, so it is tried at the shortest period;
      // if its velocity there is off the axis as well, it gets no name.
      const double v = LineVelocity(line, f.x.low);
      if (!inside(v, f.y.low, f.y.high)) continue;
      box = boxAt(f.At(f.x.low, v), line.text, false);
    }
    if (box.intersects(legend) && line.displacement) {
      // Slid down the line to below the legend.
      const double below = legend.bottom() + 2;
      const double slid = LinePeriod(line, ValueAt(f, below));
      if (!inside(slid, f.x.low, f.x.high)) continue;
      box = boxAt(f.At(slid, ValueAt(f, below)), line.text, true);
    }
    // Tested after any sliding, since the new place can run over the plot's edge or another name
    // too.
    const bool clear = f.plot.contains(box) && !box.intersects(legend) &&
                       std::none_of(labels.begin(), labels.end(), [&](const ChartLabel& l) { return l.box.intersects(box); });
    if (clear) labels.push_back({box, line.text});
  }
  return labels;
}

// Lines of constant Sd (pSv = w Sd) and constant pSa (pSv = pSa / w) on log pSv against log T, each named
// where it enters the plot, clear of the legend and of the other names.
void DrawTripartiteLines(QPainter& p, const Frame& f, const SpectrumChartData& data) {
  // Both laws are straight on log-log axes, so two end points are enough. The ends may lie far
  // above or below the plot and rely on the clip set by PaintSpectrumChart.
  p.setPen(QPen(QColor(150, 150, 150), 0.6));
  for (const TripartiteLine& line : TripartiteLines(f, data))
    p.drawLine(f.At(f.x.low, LineVelocity(line, f.x.low)), f.At(f.x.high, LineVelocity(line, f.x.high)));
  p.setFont(ChartFont(10));
  p.setPen(QColor(60, 60, 60));
  const QFontMetricsF metrics(p.font());
  for (const ChartLabel& label : LabelsOf(f, data))
    p.drawText(QPointF(label.box.left(), label.box.top() + metrics.ascent()), label.text);
}

void DrawCurves(QPainter& p, const Frame& f, const SpectrumChartData& data) {
  for (const SpectrumCurve& curve : data.curves) {
    QPainterPath path;
    bool open = false;
    for (std::size_t i = 0; i < curve.values.size() && i < data.periods.size(); ++i) {
      // A point that cannot be shown breaks the curve: the next good one starts a new stretch
      // instead of being joined across the gap.
      if (!f.x.Shows(data.periods[i]) || !f.y.Shows(curve.values[i])) {
        open = false;
        continue;
      }
      const QPointF at = f.At(data.periods[i], curve.values[i]);
      if (open)
        path.lineTo(at);
      else
        path.moveTo(at);
      open = true;
    }
    p.setPen(QPen(Palette(curve.color), 1.4));
    p.drawPath(path);
  }
}

// Drawn outside the clip, so that a dot or a label at the plot's edge is not cut off.
void DrawMarkers(QPainter& p, const Frame& f, const SpectrumChartData& data) {
  p.setFont(ChartFont(11));
  for (const SpectrumMarker& marker : data.markers) {
    if (!f.x.Shows(marker.period) || !f.y.Shows(marker.value)) continue;
    const QPointF at = f.At(marker.period, marker.value);
    p.setPen(QPen(Qt::black, 0.8, Qt::DashLine));
    p.drawLine(QPointF(at.x(), f.plot.bottom()), at);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::black);
    p.drawEllipse(at, 4.0, 4.0);
    p.setBrush(Qt::NoBrush);
    p.drawText(at + QPointF(6, -6), marker.label);
  }
}

void DrawLegend(QPainter& p, const Frame& f, const SpectrumChartData& data) {
  if (data.curves.empty()) return;
  p.setFont(ChartFont(11));
  const QFontMetricsF metrics(p.font());
  const double row = metrics.height() + 2;
  const QRectF box = LegendBox(f, data);
  p.setPen(QPen(Qt::black, 0.6));
  p.setBrush(Qt::white);
  p.drawRect(box);
  for (std::size_t i = 0; i < data.curves.size(); ++i) {
    // The middle of row i, below the box's inner margin of 4; the line sample is drawn at this
    // height and the text is set around it.
    const double y = box.top() + 4 + row * (static_cast<double>(i) + 0.5);
    p.setPen(QPen(Palette(data.curves[i].color), 1.6));
    p.drawLine(QPointF(box.left() + 6, y), QPointF(box.left() + 28, y));
    p.setPen(Qt::black);
    p.drawText(QPointF(box.left() + 32, y + metrics.ascent() / 2 - 1), data.curves[i].legend);
  }
}

}  // namespace

QRectF ChartPlotArea() { return {kLeft, kTop, kChartWidth - kLeft - kRight, kChartHeight - kTop - kBottom}; }

// The point may lie outside the plot when the pair is beyond the axes' ends; none is returned only
// for numbers an axis cannot place.
std::optional<QPointF> ChartPoint(const SpectrumChartData& data, double period, double value) {
  const Frame f = FrameOf(data);
  if (!f.x.Shows(period) || !f.y.Shows(value)) return std::nullopt;
  return f.At(period, value);
}

std::vector<ChartLabel> TripartiteLabels(const SpectrumChartData& data) {
  if (data.axes != SpectrumAxes::Tripartite) return {};
  return LabelsOf(FrameOf(data), data);
}

QRectF ChartLegendBox(const SpectrumChartData& data) { return LegendBox(FrameOf(data), data); }

void PaintSpectrumChart(QPainter& p, const QRectF& target, const SpectrumChartData& data) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(target.topLeft());
  // The two directions are scaled separately, so a target that is not in the proportion 760 to 460
  // stretches the letters. Callers keep the proportion, as ChartRect does.
  p.scale(target.width() / kChartWidth, target.height() / kChartHeight);
  p.fillRect(QRectF(0, 0, kChartWidth, kChartHeight), Qt::white);
  const Frame f = FrameOf(data);
  DrawGridAndAxes(p, f, data);
  p.save();
  // Only the lines and curves are clipped. The inner restore ends the clip before the markers and
  // the legend, which then cover the curves, and the outer one gives the caller its painter back
  // unchanged.
  p.setClipRect(f.plot);
  if (data.axes == SpectrumAxes::Tripartite) DrawTripartiteLines(p, f, data);
  DrawCurves(p, f, data);
  p.restore();
  DrawMarkers(p, f, data);
  DrawLegend(p, f, data);
  p.restore();
}

SpectrumChart::SpectrumChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pctSpectrum"));
  SetTexts();
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Half the canvas, 380 by 230, is the least size; below its full size the chart shrinks as a
  // whole, text included.
  MinimumSizeAt(*this, {static_cast<int>(kChartWidth / 2), static_cast<int>(kChartHeight / 2)});
}

QSize SpectrumChart::sizeHint() const {
  return Zoomed(QSize(static_cast<int>(kChartWidth), static_cast<int>(kChartHeight)));
}

QRectF SpectrumChart::ChartRect() const {
  // As large as fits, in the canvas's proportions, centred: the letters keep their shape.
  const double scale = std::min(width() / kChartWidth, height() / kChartHeight);
  const QSizeF size(kChartWidth * scale, kChartHeight * scale);
  // In a widget of 1000 by 460 the height decides: the scale is 1 and the canvas lies 120 from the
  // left, with equal bands on both sides.
  return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

// Takes over the data and only asks for a repaint; the axes are worked out from it when the paint
// event comes.
void SpectrumChart::SetData(SpectrumChartData shown) {
  data_ = std::move(shown);
  update();
}

void SpectrumChart::SetTexts() {
  setAccessibleName(QCoreApplication::translate("ResponseSpectrumChart", "応答スペクトル"));
}

void SpectrumChart::changeEvent(QEvent* event) {
  // The period axis's title is the chart's own and is read at each painting; the rest is its window's data.
  if (event->type() == QEvent::LanguageChange) {
    SetTexts();
    update();
  }
  QWidget::changeEvent(event);
}

void SpectrumChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The canvas seldom has the widget's proportions, so the bands beside it are painted white here
  // to match.
  painter.fillRect(rect(), Qt::white);
  PaintSpectrumChart(painter, ChartRect(), data_);
}

}  // namespace sway::gui
