// The two-mass program's session: what any front end asks of the program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "common/run/comparison.h"
#include "common/run/session.h"
#include "duosway/analysis.h"
#include "duosway/display.h"
#include "duosway/exact_response.h"
#include "duosway/series.h"
#include "duosway/peak_response_building.h"

namespace duosway {

// What only this program knows of the shared session: its state, how its
// texts are read, its periods, its question and where a run's ground lies.
struct SessionOperations {
  using State = AnalysisState;
  using PeakTexts = duosway::PeakTexts;
  static constexpr const auto& kHistories = kHistoryFields;

  static Inputs Read(const ControlTexts& texts) { return ReadInputs(texts); }
  static Outcome Periods(State& state, const ControlTexts& texts) { return ComputeNaturalPeriods(state, texts); }
  static auto Stability(const ControlTexts& texts, bool diverges) { return CheckStabilityBeforeRun(texts, diverges); }
  // Cac[0] is the ground at rest and the wave's k-th value is on step k; a
  // wave's run has one step of rest before its n values and one after
  // (StepCount = n + 2).
  static std::span<const double> RunGroundSpan(const State& state) {
    const std::size_t steps = static_cast<std::size_t>(std::max<int>(0, state.StepCount));
    const std::size_t rest =
        state.ComputedKind == ExcitationKind::EarthquakeWave ? std::min<std::size_t>(1, steps / 2) : 0;
    return {state.Cac.data() + rest, steps - 2 * rest};
  }
  // The typed building the spectrum is set on, refused as the window refuses it.
  static Outcome TypedBuilding(const ControlTexts& texts, sway::SpectrumBuilding& building) {
    sway::TwoMassBuilding typed;
    const Outcome read = ReadSpectrumBuilding(ReadInputs(texts), typed);
    if (read) building = typed;
    return read;
  }
  static std::vector<double> FloorPeaks(const State& state) { return {state.Dis1Peak, state.Dis2Peak}; }

  // What a comparison's legend names: the typed inputs, and the periods a change of the building moves.
  static constexpr const auto& kSeriesTable = kSeries;
  static constexpr std::array<sway::ComparedBox, 16> kComparedBoxes{{
      {"txtK1", "K1", sway::MessageKey::Verbatim, "kN/cm", std::nullopt, true},
      {"txtK2", "K2", sway::MessageKey::Verbatim, "kN/cm", std::nullopt, true},
      {"txtM1", "m1", sway::MessageKey::Verbatim, "kg", std::nullopt, true},
      {"txtM2", "m2", sway::MessageKey::Verbatim, "kg", std::nullopt, true},
      {"txtH1", "h1", sway::MessageKey::Verbatim, "%", std::nullopt},
      {"txtH2", "h2", sway::MessageKey::Verbatim, "%", std::nullopt},
      {"txtTs", "Δt", sway::MessageKey::Verbatim, "s", std::nullopt},
      {"txtTl", nullptr, sway::MessageKey::ComparedDuration, "s", std::nullopt},
      {"txtLng1", "x1(0)", sway::MessageKey::Verbatim, "cm", ExcitationKind::InitialDisplacement},
      {"txtLng2", "x2(0)", sway::MessageKey::Verbatim, "cm", ExcitationKind::InitialDisplacement},
      {"txtVel1", "v1(0)", sway::MessageKey::Verbatim, "cm/s", ExcitationKind::InitialVelocity},
      {"txtVel2", "v2(0)", sway::MessageKey::Verbatim, "cm/s", ExcitationKind::InitialVelocity},
      {"txtOrgCycle", nullptr, sway::MessageKey::ComparedWavePeriod, "s", ExcitationKind::SteadyAcceleration},
      {"txtMax", nullptr, sway::MessageKey::ComparedWaveAmplitude, "cm/s²", ExcitationKind::SteadyAcceleration},
      {"txtOrgCyCleDis", nullptr, sway::MessageKey::ComparedWavePeriod, "s", ExcitationKind::SteadyDisplacement},
      {"txtDisMax", nullptr, sway::MessageKey::ComparedWaveAmplitude, "cm", ExcitationKind::SteadyDisplacement},
  }};
  static constexpr std::array<const char*, 2> kPeriodSymbols{"T1", "T2"};
  static std::vector<double> PeriodsOf(const State& state) { return {state.NaturalPeriod1, state.NaturalPeriod2}; }
};

using Session = sway::ProgramSession<SessionOperations>;

}  // namespace duosway
