// The two-mass program's session: what any front end asks of the program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "common/run/session.h"
#include "duosway/analysis.h"
#include "duosway/display.h"
#include "duosway/exact_response.h"
#include "duosway/series.h"

namespace duosway {

// The program's own operations, as the shared session calls them.
struct SessionOperations {
  using State = AnalysisState;
  using Question = std::optional<sway::StabilityWarning>;
  using Frame = TickFrame;
  using PeakTexts = duosway::PeakTexts;
  using Overlay = ExactOverlay;
  using Exact = ExactHistories;
  static constexpr const auto& kHistories = kHistoryFields;

  static Inputs Read(const ControlTexts& texts) { return ReadInputs(texts); }
  static Outcome Periods(State& state, const ControlTexts& texts) { return ComputeNaturalPeriods(state, texts); }
  static Question Stability(const ControlTexts& texts, bool diverges) { return CheckStabilityBeforeRun(texts, diverges); }
  static RunResult Run(State& state, const Inputs& inputs, ExcitationKind kind, const sway::RunGround& ground,
                       const RunOptions& options) {
    return RunOnGround(state, inputs, kind, ground, options);
  }
  static Overlay MakeOverlay(const State& state) { return MakeExactOverlay(state); }
  static Frame Tick(State& state, ExcitationKind kind, const PeakTexts& peaks, Overlay* overlay) {
    return ComputeTick(state, kind, peaks, overlay);
  }
  static std::vector<sway::ComposedFile> Files(const State& state, const Inputs& inputs, const std::string& base) {
    return ResultFiles(state, inputs, base);
  }
  static Exact ExactOf(const State& state) { return ExactResponse(state); }
  static sway::ComposedFile ExactFile(const State& state, const Exact& exact, const std::string& base) {
    return ExactResponseFile(state, exact, base);
  }
  static Outcome Write(const State& state, const ControlTexts& texts, const std::string& base,
                       const std::vector<sway::ComposedFile>& beside) {
    return WriteResultFiles(state, texts, base, beside);
  }
  // Cac[0] is the ground at rest and the wave's k-th value is on step k; a
  // wave's run has one step of rest before its n values and one after
  // (StepCount = n + 2).
  static std::span<const double> RunGroundSpan(const State& state) {
    const std::size_t steps = static_cast<std::size_t>(std::max<int>(0, state.StepCount));
    const std::size_t rest =
        state.ComputedKind == ExcitationKind::EarthquakeWave ? std::min<std::size_t>(1, steps / 2) : 0;
    return {state.Cac.data() + rest, steps - 2 * rest};
  }
  static std::vector<double> FloorPeaks(const State& state) { return {state.Dis1Peak, state.Dis2Peak}; }
};

using Session = sway::ProgramSession<SessionOperations>;

}  // namespace duosway
