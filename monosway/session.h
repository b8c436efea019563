// The one-mass program's session: what any front end asks of the program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "common/run/comparison.h"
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

  // What a comparison's legend names: the typed inputs, and the period a change of the building moves.
  static constexpr const auto& kSeriesTable = kSeries;
  static constexpr std::array<sway::ComparedBox, 11> kComparedBoxes{{
      {"txtK", "K", sway::MessageKey::Verbatim, "kN/cm", std::nullopt, true},
      {"txtW", "m", sway::MessageKey::Verbatim, "kg", std::nullopt, true},
      {"txtH", "h", sway::MessageKey::Verbatim, "%", std::nullopt},
      {"txtTs", "Δt", sway::MessageKey::Verbatim, "s", std::nullopt},
      {"txtTl", nullptr, sway::MessageKey::ComparedDuration, "s", std::nullopt},
      {"txtFirstDis", "x(0)", sway::MessageKey::Verbatim, "cm", ExcitationKind::InitialDisplacement},
      {"txtFirstVel", "v(0)", sway::MessageKey::Verbatim, "cm/s", ExcitationKind::InitialVelocity},
      {"txtOrgCycle", nullptr, sway::MessageKey::ComparedWavePeriod, "s", ExcitationKind::SteadyAcceleration},
      {"txtCacMax", nullptr, sway::MessageKey::ComparedWaveAmplitude, "cm/s²", ExcitationKind::SteadyAcceleration},
      {"txtOrgCycleDis", nullptr, sway::MessageKey::ComparedWavePeriod, "s", ExcitationKind::SteadyDisplacement},
      {"txtDisMax", nullptr, sway::MessageKey::ComparedWaveAmplitude, "cm", ExcitationKind::SteadyDisplacement},
  }};
  static constexpr std::array<const char*, 1> kPeriodSymbols{"T"};
  static std::vector<double> PeriodsOf(const State& state) { return {state.NaturalPeriod}; }
};

using Session = sway::ProgramSession<SessionOperations>;

}  // namespace monosway
