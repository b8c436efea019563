// What both display windows share around their own layout: the stop and
// close signals, the overlay toggle, and a tick's graphs and boxes painted.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/gui/accuracy_controls.h"
#include "common/gui/controls.h"
#include "common/gui/picture_box.h"
#include "common/display/compared_runs.h"
#include "common/messages/message.h"
#include "common/run/excitation.h"

class QCloseEvent;

namespace sway::gui {

class PictureWindowBase : public QWidget {
  Q_OBJECT

 public:
  explicit PictureWindowBase(QWidget* parent = nullptr) : QWidget(parent) {}

 signals:
  void forceStopRequested();  // cmdExit
  void closeRequested();      // the title bar's close control

 protected:
  void closeEvent(QCloseEvent* event) override;

  bool ExactOn() const { return exactToggle_ && exactToggle_->isChecked(); }

  // The value boxes' texts of each step shown so far, one tab-separated line a
  // step under the series' headings (the time-history file's): what the
  // figure menu copies as the visible data. A run starts afresh at its first step.
  template <class Frame, class Table>
  void KeepShownRow(const Frame& frame, const Table& table) {
    if (shownRows_.empty() || frame.step <= lastShownStep_) {
      shownRows_.clear();
      for (const auto& series : table) {
        if (!shownRows_.empty()) shownRows_ += '\t';
        shownRows_ += series.heading;
      }
      shownRows_ += '\n';
    }
    lastShownStep_ = frame.step;
    for (std::size_t v = 0; v < frame.values.size(); ++v) {
      if (v > 0) shownRows_ += '\t';
      shownRows_ += frame.values[v];
    }
    shownRows_ += '\n';
  }

  // The status line's message as last shown, kept to be rendered again at a language change.
  template <class Frame>
  void KeepAccuracy(const Frame& frame) {
    if (!frame.exactShown || frame.accuracy == accuracyShown_) return;
    accuracyShown_ = frame.accuracy;
    accuracyMessage_ = frame.accuracyMessage;
  }
  // The status line again in the current language.
  void ShowAccuracyAgain();

  QPointer<QAction> exactToggle_;
  QLabel* lblAccuracy_ = nullptr;  // the overlay's status line, once the toggle is attached

 public:
  // The steps shown so far as tab-separated text with a heading line; empty before the first tick.
  QString ShownData() const { return QString::fromStdString(shownRows_); }

 private:
  std::string shownRows_;
  int lastShownStep_ = -1;
  std::string accuracyShown_;
  std::optional<Message> accuracyMessage_;
};

// The peak boxes' texts a tick starts from: the boxes are the only store of the peaks shown so far.
template <std::size_t N>
std::array<std::string, N> PeakBoxTexts(const std::array<QLineEdit*, N>& boxes) {
  std::array<std::string, N> texts;
  for (std::size_t p = 0; p < N; ++p) texts[p] = NumberText(boxes[p]).toStdString();
  return texts;
}

// Shows step StepIndex of the state in the window and advances it, the overlay
// made at the first tick with the toggle on; true when the display ends.
template <class Window, class State, class Overlay>
bool ShowTickIn(Window& window, bool exactOn, std::optional<Overlay>& overlay, State& state, ExcitationKind kind) {
  if (exactOn && !overlay) overlay = MakeExactOverlay(state);
  return window.Paint(ComputeTick(state, kind, window.Peaks(), exactOn ? &*overlay : nullptr));
}

// A drawn tick's graphs: the exact curves as bands beneath the computed ones,
// showing on either side of them where the two agree, with the status line;
// then each computed segment on its series' graph.
template <std::size_t G, class Frame, class Table, class ExactTable>
void PaintGraphs(const std::array<PictureBox*, G>& graphs, QLabel* lblAccuracy, const Frame& frame, const Table& table,
                 const ExactTable& exactTable) {
  if (frame.exactShown) {
    for (std::size_t e = 0; e < exactTable.size(); ++e)
      graphs[static_cast<std::size_t>(exactTable[e].graph)]->DrawBand(frame.exact[e], kExactBandWeight);
    const QString accuracy = QString::fromStdString(frame.accuracy);
    if (lblAccuracy->text() != accuracy) lblAccuracy->setText(accuracy);
  }
  std::size_t segment = 0;
  for (const auto& series : table)
    if (series.plot) graphs[static_cast<std::size_t>(series.graph)]->DrawLine(frame.segments[segment++]);
}

// A graph's legend of the earlier runs drawn behind the current one, in its
// top left corner: for each run, newest first, a stroke of each of the
// graph's series (colours) in that run's tone, one above the other, and what
// the run had that the current one has not, said again at a language change.
void AddComparisonLegend(PictureBox& graph, std::span<const int> colours, std::span<const Message> legends);

// The earlier runs' curves, drawn once before the first tick so that the
// current run's segments go over them, and each graph's legend of them.
// Without earlier runs nothing is drawn.
template <std::size_t G, class Table, class State>
void PaintEarlierRuns(const std::array<PictureBox*, G>& graphs, const Table& table, const State& state,
                      std::span<const EarlierRun> runs, std::span<const Message> legends) {
  if (runs.empty()) return;
  // The oldest first, so the newer runs lie over it.
  std::array<std::vector<plot::Line>, G> lines;
  for (std::size_t r = runs.size(); r-- > 0;)
    for (const ComparedLine& one : ComparedLines(state, table, runs[r], static_cast<int>(r)))
      lines[static_cast<std::size_t>(one.graph)].push_back(one.line);
  for (std::size_t g = 0; g < G; ++g) graphs[g]->DrawLines(lines[g]);
  for (std::size_t g = 0; g < G; ++g) {
    std::vector<int> colours;
    for (const auto& series : table)
      if (series.plot && static_cast<std::size_t>(series.graph) == g) colours.push_back(series.colour);
    if (!colours.empty()) AddComparisonLegend(*graphs[g], colours, legends);
  }
}

// A drawn tick's value and peak boxes, each with its text.
template <std::size_t V, std::size_t P, class Frame>
void PaintBoxes(const std::array<QLineEdit*, V>& valueBoxes, const std::array<QLineEdit*, P>& peakBoxes,
                const Frame& frame) {
  for (std::size_t v = 0; v < V; ++v) ShowNumber(valueBoxes[v], QString::fromStdString(frame.values[v]));
  for (std::size_t p = 0; p < P; ++p) ShowNumber(peakBoxes[p], QString::fromStdString(frame.peaks[p]));
}

}  // namespace sway::gui
