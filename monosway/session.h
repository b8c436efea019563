// The one-mass program's session: what any front end asks of the program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "common/run/session.h"
#include "monosway/analysis.h"
#include "monosway/display.h"
#include "monosway/exact_response.h"
#include "monosway/series.h"
#include "monosway/peak_response_building.h"

namespace monosway {

// What only this program knows of the shared session: its state, how its
// texts are read, its periods, its question and where a run's ground lies.
struct SessionOperations {
  using State = AnalysisState;
  using PeakTexts = monosway::PeakTexts;
  static constexpr const auto& kHistories = kHistoryFields;

  static Inputs Read(const ControlTexts& texts) { return ReadInputs(texts); }
  static Outcome Periods(State& state, const ControlTexts& texts) { return ComputeNaturalPeriod(state, texts); }
  static auto Stability(const ControlTexts& texts, bool diverges) { return CheckStabilityBeforeRun(texts, diverges); }
  // Cac[k] is the k-th acceleration, the step the run applies it on; a
  // wave's run has two steps of rest after its n values (StepCount = n + 2).
  static std::span<const double> RunGroundSpan(const State& state) {
    const std::size_t steps = static_cast<std::size_t>(std::max<int>(0, state.StepCount));
    const std::size_t rest = state.ComputedKind == ExcitationKind::EarthquakeWave ? std::min<std::size_t>(2, steps) : 0;
    return {state.Cac.data(), steps - rest};
  }
  // The typed building the spectrum is set on, refused as the window refuses it.
  static Outcome TypedBuilding(const ControlTexts& texts, sway::SpectrumBuilding& building) {
    sway::OneMassBuilding typed;
    const Outcome read = ReadSpectrumBuilding(ReadInputs(texts), typed);
    if (read) building = typed;
    return read;
  }
  static std::vector<double> FloorPeaks(const State& state) { return {state.DisPeak}; }
};

using Session = sway::ProgramSession<SessionOperations>;

}  // namespace monosway
