// The two-mass exact response: hand-worked modes of the start-up building for
// every action, convergence of the program's own method to it, the question
// before a run and the third file.
#include "duosway/exact_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "common/files/csv_line.h"
#include "duosway/core/fixtures.h"
#include "support/exact_checks.h"
#include "support/oscillator_closed_forms.h"
#include "support/tolerance.h"

namespace duosway {
namespace {

using sway::testing::Near;
using testing::ScratchFolder;
using testing::StartupTexts;

// The start-up building (K 300/200 kN/cm, 1 kN*s^2/cm per floor), worked by
// hand: w^2 = 100 and 600 1/s^2, shapes (1, 2) and (1, -1/2), participation
// factors 3/5 and 2/5.
constexpr std::array<double, 2> kOmega = {10.0, 24.494897427831781};
constexpr std::array<std::array<double, 2>, 2> kShape = {{{1.0, 2.0}, {1.0, -0.5}}};
constexpr std::array<double, 2> kParticipation = {0.6, 0.4};

AnalysisState Computed(const ControlTexts& texts, ExcitationKind kind, const WaveSelection& wave = {}) {
  AnalysisState state;
  const RunResult result = RunAnalysis(state, texts, kind, wave);
  EXPECT_TRUE(result.ok) << result.message;
  return state;
}

// Rayleigh damping a0 / (2 w) + a1 w / 2 at each undamped frequency.
std::array<double, 2> ModalRatios(const AnalysisState& state) {
  return {state.RayleighA0 / (2.0 * kOmega[0]) + state.RayleighA1 * kOmega[0] / 2.0,
          state.RayleighA0 / (2.0 * kOmega[1]) + state.RayleighA1 * kOmega[1] / 2.0};
}

struct Floors {
  double u1, u2, v1, v2;
};

// Superposes the modal coordinates q_n and their rates.
Floors Superpose(const std::array<sway::testing::State, 2>& q) {
  return {kShape[0][0] * q[0].x + kShape[1][0] * q[1].x, kShape[0][1] * q[0].x + kShape[1][1] * q[1].x,
          kShape[0][0] * q[0].v + kShape[1][0] * q[1].v, kShape[0][1] * q[0].v + kShape[1][1] * q[1].v};
}

// Compares every step with the superposed closed form; the accelerations as
// -M^-1 (C v + K u) with the run's C, relative at step 0.
template <typename Modal>
void ExpectModalSum(const AnalysisState& state, const ExactHistories& exact, Modal modal, double scale) {
  for (const auto* history : {&exact.Acc1, &exact.Vel1, &exact.Dis1, &exact.Acc2, &exact.Vel2, &exact.Dis2})
    ASSERT_EQ(history->size(), state.Dis1.size());
  const Matrix2& c = state.DampingMatrix;
  for (int i = 0; i < state.StepCount; ++i) {
    const Floors f = Superpose(modal(i * state.Ts));
    ASSERT_TRUE(Near(exact.Dis1[i], f.u1, 0.0, 1e-10 * scale)) << "step " << i;
    ASSERT_TRUE(Near(exact.Dis2[i], f.u2, 0.0, 1e-10 * scale)) << "step " << i;
    ASSERT_TRUE(Near(exact.Vel1[i], f.v1, 0.0, 1e-10 * scale * kOmega[1])) << "step " << i;
    ASSERT_TRUE(Near(exact.Vel2[i], f.v2, 0.0, 1e-10 * scale * kOmega[1])) << "step " << i;
    const double ground = i == 0 ? state.Cac[0] : 0.0;
    const double a1 = -(c.m11 * f.v1 + c.m12 * f.v2 + 500.0 * f.u1 - 200.0 * f.u2) - ground;
    const double a2 = -(c.m21 * f.v1 + c.m22 * f.v2 - 200.0 * f.u1 + 200.0 * f.u2) - ground;
    ASSERT_TRUE(Near(exact.Acc1[i], a1, 0.0, 1e-9 * scale * 600.0)) << "step " << i;
    ASSERT_TRUE(Near(exact.Acc2[i], a2, 0.0, 1e-9 * scale * 600.0)) << "step " << i;
  }
  EXPECT_TRUE(std::all_of(exact.Dis2.begin() + state.StepCount, exact.Dis2.end(), [](double v) { return v == 0.0; }));
}

// Starting in the first mode's shape, the building sways in that mode alone.
TEST(ExactResponse, FreeVibrationInTheFirstMode) {
  struct Case {
    ExcitationKind kind;
    double q0, rate0;  // of the first mode, cm and cm/s
  };
  for (const Case& c :
       {Case{ExcitationKind::InitialDisplacement, 5.0, 0.0}, Case{ExcitationKind::InitialVelocity, 0.0, 30.0}}) {
    const AnalysisState state = Computed(StartupTexts({{"txtTl", "3"}}), c.kind);
    const double zeta = ModalRatios(state)[0];
    const auto modal = [&](double t) {
      return std::array<sway::testing::State, 2>{sway::testing::FreeVibration(kOmega[0], zeta, c.q0, c.rate0, t),
                                                 sway::testing::State{}};
    };
    ExpectModalSum(state, ExactResponse(state), modal, 5.0);
  }
}

// Each mode q'' + 2 zeta w q' + w^2 q = -participation a sin(W t), with
// W = pi / (period / 2) in the programs' pi; undamped and Rayleigh-damped.
TEST(ExactResponse, SteadyWaveByTheModes) {
  for (const char* damping : {"0", "5"}) {
    SCOPED_TRACE(damping);
    const AnalysisState state =
        Computed(StartupTexts({{"txtH1", damping}, {"txtH2", damping}, {"txtOrgCycle", "0.5"}, {"txtTl", "4"}}),
                 ExcitationKind::SteadyAcceleration);
    const std::array<double, 2> zeta = ModalRatios(state);
    const double forcing = 3.1415926535897 / 0.25, amplitude = 300.0;
    const auto modal = [&](double t) {
      std::array<sway::testing::State, 2> q;
      for (std::size_t n = 0; n < 2; ++n) {
        const sway::testing::State unit = sway::testing::SineFromRest(kOmega[n], zeta[n], forcing, t);
        q[n] = {-kParticipation[n] * amplitude * unit.x, -kParticipation[n] * amplitude * unit.v};
      }
      return q;
    };
    ExpectModalSum(state, ExactResponse(state), modal, amplitude / 100.0);
  }
}

// The k-th value of the wave falls on step k, so a ramp s k dt is the ground
// acceleration s t; undamped, q = -participation s (t - sin(w t) / w) / w^2.
TEST(ExactResponse, RampWaveFromStepZero) {
  const ScratchFolder folder;
  const double slope = 50.0;  // cm/s^3
  std::string items = "0.01";
  for (int k = 1; k <= 300; ++k) items += "\n" + FormatNumber(slope * k * 0.01);
  folder.Write("ramp.csv", items);
  const AnalysisState state = Computed(StartupTexts({{"txtH1", "0"}, {"txtH2", "0"}, {"txtTl", "2.5"}}),
                                       ExcitationKind::EarthquakeWave, {folder.path(), "ramp.csv"});
  const auto modal = [&](double t) {
    std::array<sway::testing::State, 2> q;
    for (std::size_t n = 0; n < 2; ++n) {
      const double w = kOmega[n], g = -kParticipation[n] * slope / (w * w);
      q[n] = {g * (t - std::sin(w * t) / w), g * (1.0 - std::cos(w * t))};
    }
    return q;
  };
  ExpectModalSum(state, ExactResponse(state), modal, slope / 100.0);
}

// The program's own method converges to the exact response as dt^2.
TEST(ExactResponse, TheProgramsMethodConvergesToIt) {
  const ScratchFolder folder;
  const auto distance = [&](ExcitationKind kind, double dt) {
    std::string items = FormatNumber(dt);
    for (int k = 1; k * dt < 3.0; ++k) {
      const double t = k * dt;
      items += "\n" + FormatNumber(t < 0.8 ? 100.0 * std::sin(3.0 * t / 0.8) : 0.0);
    }
    const std::string name = "pulse" + FormatNumber(dt) + ".csv";
    folder.Write(name, items);
    const AnalysisState state = Computed(StartupTexts({{"txtTs", FormatNumber(dt)},
                                                       {"txtTl", "3"},
                                                       {"txtH1", "5"},
                                                       {"txtH2", "3"},
                                                       {"txtOrgCycle", "0.5"},
                                                       {"txtLng2", "-3"}}),
                                         kind, {folder.path(), name});
    const ExactHistories exact = ExactResponse(state);
    double largest = 0.0, peak = 0.0;
    for (int i = 0; i < state.StepCount; ++i) {
      largest = std::max({largest, std::fabs(state.Dis1[i] - exact.Dis1[i]), std::fabs(state.Dis2[i] - exact.Dis2[i])});
      peak = std::max({peak, std::fabs(exact.Dis1[i]), std::fabs(exact.Dis2[i])});
    }
    return largest / peak;
  };
  sway::testing::ExpectSecondOrderConvergence(distance);
}

// The second mode's undamped period 2 pi / sqrt(600) = 0.2565 s sets the
// limit at dt = 0.1414 s.
TEST(CheckStabilityBeforeRun, AtTheSecondModesPeriod) {
  EXPECT_FALSE(CheckStabilityBeforeRun(StartupTexts({{"txtTs", "0.14"}})));
  const auto warning = CheckStabilityBeforeRun(StartupTexts({{"txtTs", "0.142"}}));
  ASSERT_TRUE(warning);
  EXPECT_TRUE(Near(warning->ratio, 0.142 * kOmega[1] / (2.0 * std::numbers::pi), 1e-12));
  EXPECT_NE(warning->message.find("二次固有周期"), std::string::npos);
  EXPECT_FALSE(CheckStabilityBeforeRun(StartupTexts({{"txtTs", "0.5"}, {"txtM2", "0"}})));
}

// K1 1e8 kN/cm at 0.01 s: 1000 steps far above the limit pass the double
// range; the start-up building at 0.142 s: above the limit, yet 72 steps stay finite.
TEST(CheckStabilityBeforeRun, ThroughTheRunsQuestion) {
  sway::testing::ExpectTheQuestionKnowsTheOutlook<AnalysisState, RunOptions>(
      &CheckStabilityBeforeRun,
      StartupTexts({{"txtK1", "100000000"}, {"txtTs", "0.01"}}), StartupTexts({{"txtTs", "0.142"}}));
}

TEST(ExactResponse, NothingBeforeARunAndPeriodsOfTheRun) {
  const AnalysisState empty;
  const ExactHistories exact = ExactResponse(empty);
  ASSERT_EQ(exact.Dis2.size(), empty.Dis2.size());
  EXPECT_TRUE(std::all_of(exact.Acc1.begin(), exact.Acc1.end(), [](double v) { return v == 0.0; }));

  // The natural-period button after the run changes K1 ... but not the run's matrices.
  AnalysisState state = Computed(StartupTexts(), ExcitationKind::InitialDisplacement);
  ASSERT_TRUE(ComputeNaturalPeriods(state, StartupTexts({{"txtK1", "900"}})).ok);
  const std::array<double, 2> periods = UndampedPeriods(state);
  EXPECT_TRUE(Near(periods[0], 2.0 * std::numbers::pi / kOmega[0], 1e-14));
  EXPECT_TRUE(Near(periods[1], 2.0 * std::numbers::pi / kOmega[1], 1e-14));
}

// Time, then per floor each computed history beside its exact counterpart;
// steps 0 to StepCount - 2 like the time-history file.
TEST(ExactFile, TinyRun) {
  const ScratchFolder folder;
  const AnalysisState state = Computed(StartupTexts({{"txtTl", "0.02"}}), ExcitationKind::InitialDisplacement);
  ASSERT_EQ(state.StepCount, 4);
  const std::string base = folder.path() + "/tiny";
  const Outcome saved = WriteExactResponseFile(state, ExactResponse(state), base);
  ASSERT_TRUE(saved.ok) << saved.message;

  const std::string bytes = testing::ReadBytes(base + "(厳密解).csv");
  const std::string heading = sway::EncodeCp932(
      "\"時刻(s)\",\"応答加速度(下層)(cm/s2)\",\"応答加速度(下層)(厳密解)(cm/s2)\",\"応答速度(下層)(cm/s)\","
      "\"応答速度(下層)(厳密解)(cm/s)\",\"応答変位(下層)(cm)\",\"応答変位(下層)(厳密解)(cm)\","
      "\"応答加速度(上層)(cm/s2)\",\"応答加速度(上層)(厳密解)(cm/s2)\",\"応答速度(上層)(cm/s)\","
      "\"応答速度(上層)(厳密解)(cm/s)\",\"応答変位(上層)(cm)\",\"応答変位(上層)(厳密解)(cm)\"\r\n");
  ASSERT_EQ(bytes.substr(0, heading.size()), heading);
  const double zeta = ModalRatios(state)[0];
  ASSERT_TRUE(bytes.ends_with("\r\n"));
  const std::vector<std::vector<std::string>> lines = sway::testing::RecordFields(bytes);
  ASSERT_EQ(lines.size(), 4u);  // the heading and steps 0 to 2; the last computed step is not written
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string>& fields = lines[i + 1];
    ASSERT_EQ(fields.size(), 13u) << "row " << i;
    const double computed[] = {state.Time[i], state.Acc1[i], state.Vel1[i], state.Dis1[i],
                               state.Acc2[i], state.Vel2[i], state.Dis2[i]};
    for (std::size_t column : {0, 1, 3, 5, 7, 9, 11})
      EXPECT_EQ(fields[column], FormatNumber(computed[(column + 1) / 2])) << "row " << i << " column " << column;
    // The first mode alone from 5 cm: the upper floor moves twice the lower.
    const sway::testing::State q = sway::testing::FreeVibration(kOmega[0], zeta, 5.0, 0.0, i * 0.01);
    const double acc = -2.0 * zeta * kOmega[0] * q.v - 100.0 * q.x;
    const double exact[] = {acc, q.v, q.x, 2.0 * acc, 2.0 * q.v, 2.0 * q.x};
    for (std::size_t n = 0; n < 6; ++n)
      EXPECT_TRUE(Near(ParseNumber(fields[2 + 2 * n]), exact[n], 1e-11, 1e-11)) << "row " << i << " exact " << n;
  }
}

}  // namespace
}  // namespace duosway
