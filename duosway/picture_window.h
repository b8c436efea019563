// frmPicture: the two-mass animation window with its four graphs and the building.
#pragma once

#include <QRect>
#include <array>
#include <span>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/gui/language.h"
#include "common/gui/picture_window_base.h"
#include "duosway/display.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace duosway {

class PictureWindow : public sway::gui::PictureWindowBase {
  Q_OBJECT

 public:
  explicit PictureWindow(QWidget* parent = nullptr);

  // What the run sets before the first tick: peak boxes "0", empty graphs, the periods.
  void Prepare(double naturalPeriod1, double naturalPeriod2);
  void Prepare(const AnalysisState& state) { Prepare(state.NaturalPeriod1, state.NaturalPeriod2); }
  // The earlier runs behind the current one (state), with their legends; before the first tick.
  void ShowEarlier(const AnalysisState& state, std::span<const sway::EarlierRun> runs,
                   std::span<const sway::Message> legends) {
    sway::gui::PaintEarlierRuns(graphs_, kSeries, state, runs, legends);
  }

  // The main window's overlay toggle, also offered in the graphs' context
  // menus; while it is on the ticks draw the exact response and the status line.
  void SetExactToggle(QAction* toggle);

  // Shows step StepIndex of the state and advances it; true when the display ends.
  bool ShowTick(AnalysisState& state, ExcitationKind kind);

  // The peak boxes' texts a tick starts from.
  PeakTexts Peaks() const;
  // Paints one tick's frame; true when the display ends.
  bool Paint(const TickFrame& frame);

 private:
  // The steady waves' input captions on the input graph and box, and its boxes named by them.
  void ShowCaptions(const InputCaptions& captions);
  // Each graph's caption as tall as its lines need, at least its own height;
  // one taller than its box moves the peaks below it down by as much.
  void FitCaptions();

  // A graph's caption, its own height, and the peaks' captions and boxes below it at their places.
  struct CaptionRow {
    QLabel* caption = nullptr;
    int height = 0;
    std::vector<std::pair<QWidget*, QRect>> below;
  };

  sway::gui::WindowTexts texts_;
  std::array<CaptionRow, 4> captionRows_{};
  std::array<sway::gui::PictureBox*, 4> graphs_{};  // pctCac, pctAcc, pctVel, pctDis
  sway::gui::PictureBox* pctFig_ = nullptr;         // pctFig
  std::array<QLineEdit*, kPeakCount> peakBoxes_{};
  std::array<QLineEdit*, kValueCount> valueBoxes_{};
  QLabel* lblCac_ = nullptr;
  QLabel* lblDisplayCac_ = nullptr;
  QRect lblDisplayCacPlace_, lblDisplayCacLarger_;  // its place, and the larger one longer words take
  std::string captionShown_;  // the steady wave's input caption last applied
  std::optional<ExcitationKind> captionKind_;  // whose captions those are, to render them again
  QLineEdit* txtCycle1_ = nullptr;
  QLineEdit* txtCycle2_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  std::optional<ExactOverlay> overlay_;  // made at the first tick with the toggle on
};

}  // namespace duosway
