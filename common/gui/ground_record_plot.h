// A small plot of a ground acceleration record against time, its peak marked.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/records/ground_record.h"

namespace sway::gui {

// pctRecord: the record from its first sample at the left to its last at
// the right, zero in the middle, the largest |acceleration| at the top or
// bottom edge, marked with a red circle.
class RecordPlot : public QWidget {
  Q_OBJECT

 public:
  explicit RecordPlot(QWidget* parent = nullptr);

  void SetRecord(const std::vector<double>& accelerations, double timeStep);  // cm/s^2, s
  void Clear();

  // Where the peak is marked, in the widget's pixels; none when empty.
  std::optional<QPointF> PeakMark() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF PlotArea() const;
  QPointF PointAt(std::size_t index, double value) const;

  std::vector<double> values_;
  double timeStep_ = 0.0;
  RecordPeak peak_;
};

}  // namespace sway::gui
