// The response spectrum chart: curves over period, building markers, linear, log or tripartite axes.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace sway::gui {

enum class SpectrumAxes { Linear, Logarithmic, Tripartite };

struct SpectrumCurve {
  QString legend;              // "h = 5 %"
  int color = 9;               // classic palette number
  std::vector<double> values;  // one per period, in the unit the value axis shows
};

struct SpectrumMarker {
  double period = 0;  // s
  double value = 0;   // in the unit the value axis shows
  QString label;      // "T1"
};

struct SpectrumChartData {
  std::vector<double> periods;  // s, ascending; a period of 0 shows only on a linear period axis
  std::vector<SpectrumCurve> curves;
  std::vector<SpectrumMarker> markers;
  SpectrumAxes axes = SpectrumAxes::Linear;
  QString title;      // above the plot
  QString valueAxis;  // "pSa (cm/s2)"
  QString note;       // below the plot, e.g. how short periods were computed
  // Tripartite: the lines of constant pSa are labelled in this unit, cm/s^2 each (980.665 for g).
  double accelerationUnit = 1.0;
  QString accelerationUnitName = QStringLiteral("cm/s2");
};

// Every drawing of the chart is made on this logical canvas, in its units,
// and scaled once onto the screen, a PNG or an SVG.
inline constexpr double kChartWidth = 760.0;
inline constexpr double kChartHeight = 460.0;

// The plot area on the logical canvas.
QRectF ChartPlotArea();

// Where (period, value) falls on the logical canvas; none where an axis is
// logarithmic and the number is not positive.
std::optional<QPointF> ChartPoint(const SpectrumChartData& data, double period, double value);

// A text on the chart and the rectangle it fills on the logical canvas.
struct ChartLabel {
  QRectF box;
  QString text;
};

// The names of a tripartite chart's lines of constant Sd and pSa (none on other axes).
std::vector<ChartLabel> TripartiteLabels(const SpectrumChartData& data);

// The legend's rectangle on the logical canvas (empty without curves).
QRectF ChartLegendBox(const SpectrumChartData& data);

// Draws the chart into target, in the painter's units.
void PaintSpectrumChart(QPainter& painter, const QRectF& target, const SpectrumChartData& data);

// pctSpectrum: shows the chart as large as the widget holds it, at its
// logical size to begin with; the window's free room goes to it.
class SpectrumChart : public QWidget {
  Q_OBJECT

 public:
  explicit SpectrumChart(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // Where the logical canvas lies on the widget.
  QRectF ChartRect() const;

  void SetData(SpectrumChartData shown);
  const SpectrumChartData& Data() const { return data_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SetTexts();  // its accessible name, in the current language

  SpectrumChartData data_;
};

}  // namespace sway::gui
