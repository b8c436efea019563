// frmPicture of the one-mass program: the swaying building, four graphs, values and peaks.
#pragma once

#include <QRect>
#include <array>
#include <span>
#include <optional>
#include <string>

#include "common/gui/language.h"
#include "common/gui/picture_window_base.h"
#include "monosway/analysis.h"
#include "monosway/display.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace monosway {

// One display: created by each animated run and discarded when it ends.
// The main window's timer drives it through ShowTick.
class PictureWindow : public sway::gui::PictureWindowBase {
  Q_OBJECT

 public:
  explicit PictureWindow(QWidget* parent = nullptr);
  ~PictureWindow() override;

  // What the run sets before the first tick: txtCycle, the natural period in s.
  void Prepare(double naturalPeriod);
  void Prepare(const AnalysisState& state) { Prepare(state.NaturalPeriod); }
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

  QSize sizeHint() const override;

 private:
  void BuildGraphColumn();
  void BuildRightColumn();
  // The steady wave's input captions on the input graph and box, and its boxes named by them.
  void ShowCaptions(const InputCaptions& captions);

  sway::gui::WindowTexts texts_;

  std::array<sway::gui::PictureBox*, kSegmentCount> graphs_{};  // pctCac, pctAcc, pctVel, pctDis
  std::array<QLineEdit*, kPeakCount> peakBoxes_{};              // in the order of PeakTexts
  std::array<QLineEdit*, kValueCount> valueBoxes_{};            // in the order of ValueTexts
  sway::gui::PictureBox* pctFig_ = nullptr;
  QLabel* lblCac_ = nullptr;
  QLabel* lblCac1_ = nullptr;
  // Their places, and the larger ones longer words take (FitCaption).
  QRect lblCacPlace_, lblCacLarger_, lblCac1Place_, lblCac1Larger_;
  std::string captionShown_;  // the steady wave's input caption last applied
  std::optional<ExcitationKind> captionKind_;  // whose captions those are, to render them again
  QLineEdit* txtCycle_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  std::optional<ExactOverlay> overlay_;  // made at the first tick with the toggle on
};

}  // namespace monosway
