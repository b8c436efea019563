// The one-mass exact response: closed forms for every action, convergence of
// the program's own method to it, the question before a run and the third file.
#include "monosway/exact_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "common/files/csv_line.h"
#include "support.h"
#include "support/exact_checks.h"
#include "support/oscillator_closed_forms.h"
#include "support/tolerance.h"

namespace monosway {
namespace {

using sway::testing::Near;
using testing::FolderTest;
using testing::StartupWith;

const double kOmega = std::sqrt(300.0);  // rad/s of the start-up building: 300 kN/cm, 1 kN*s^2/cm

AnalysisState Computed(const ControlTexts& texts, ExcitationKind kind, const WaveSelection& wave = {}) {
  AnalysisState state;
  const RunResult result = RunAnalysis(state, texts, kind, wave);
  EXPECT_TRUE(result.ok) << result.message;
  return state;
}

// Same length as the state's histories, 0 from StepCount on.
void ExpectShapedLikeTheState(const AnalysisState& state, const ExactHistories& exact) {
  for (const auto* history : {&exact.Acc, &exact.Vel, &exact.Dis}) {
    ASSERT_EQ(history->size(), state.Dis.size());
    EXPECT_TRUE(std::all_of(history->begin() + state.StepCount, history->end(), [](double v) { return v == 0.0; }));
  }
}

TEST(ExactResponse, FreeVibrationsInClosedForm) {
  struct Case {
    ExcitationKind kind;
    ControlTexts changes;
    double zeta, x0, v0;
  };
  // A negative time step with a negative duration is a run backwards in time.
  const ControlTexts backwards{{"txtTs", "-0.01"}, {"txtTl", "-1"}};
  const Case cases[] = {{ExcitationKind::InitialDisplacement, {{"txtFirstDis", "5"}, {"txtH", "2"}}, 0.02, 5.0, 0.0},
                        {ExcitationKind::InitialVelocity, {{"txtFirstVel", "30"}, {"txtH", "0"}}, 0.0, 0.0, 30.0},
                        {ExcitationKind::InitialDisplacement, backwards, 0.02, 5.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ControlTexts texts = StartupWith({{"txtTl", "3"}});
    for (const auto& [name, text] : c.changes) texts[name] = text;
    const AnalysisState state = Computed(texts, c.kind);
    const ExactHistories exact = ExactResponse(state);
    ExpectShapedLikeTheState(state, exact);
    for (int i = 0; i < state.StepCount; ++i) {
      const sway::testing::State expected = sway::testing::FreeVibration(kOmega, c.zeta, c.x0, c.v0, i * state.Ts);
      ASSERT_TRUE(Near(exact.Dis[i], expected.x, 1e-11, 1e-12)) << "step " << i;
      ASSERT_TRUE(Near(exact.Vel[i], expected.v, 1e-11, 1e-10)) << "step " << i;
      const double acc = -2.0 * c.zeta * kOmega * expected.v - kOmega * kOmega * expected.x;
      ASSERT_TRUE(Near(exact.Acc[i], acc, 1e-10, 1e-9)) << "step " << i;
    }
    EXPECT_EQ(exact.Acc[0], state.Acc[0]);  // the same initial state
  }
}

// The continuous sine a sin(pi t / (P / 2)) with the programs' pi, a the
// typed amplitude or D (6.2831853071794 / P)^2 for a ground displacement D.
TEST(ExactResponse, SteadyWavesAsTheirContinuousSine) {
  struct Case {
    ExcitationKind kind;
    ControlTexts changes;
    double zeta, period, amplitude;
  };
  const double displacementAmplitude = 1.5 * (6.2831853071794 / 2.0) * (6.2831853071794 / 2.0);
  const Case cases[] = {{ExcitationKind::SteadyAcceleration,
                         {{"txtOrgCycle", "0.5"}, {"txtCacMax", "300"}, {"txtH", "0"}},
                         0.0,
                         0.5,
                         300},
                        {ExcitationKind::SteadyAcceleration,
                         {{"txtOrgCycle", "0.3"}, {"txtCacMax", "300"}, {"txtH", "5"}},
                         0.05,
                         0.3,
                         300},
                        {ExcitationKind::SteadyDisplacement,
                         {{"txtOrgCycleDis", "2"}, {"txtDisMax", "1.5"}, {"txtH", "2"}},
                         0.02,
                         2.0,
                         displacementAmplitude},
                        {ExcitationKind::SteadyAcceleration,
                         {{"txtOrgCycle", "0.3"}, {"txtH", "5"}, {"txtTs", "-0.01"}, {"txtTl", "-1"}},
                         0.05,
                         0.3,
                         300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "period " << c.period);
    ControlTexts texts = StartupWith({{"txtTl", "4"}});
    for (const auto& [name, text] : c.changes) texts[name] = text;
    const AnalysisState state = Computed(texts, c.kind);
    const ExactHistories exact = ExactResponse(state);
    ExpectShapedLikeTheState(state, exact);
    const double forcing = 3.1415926535897 / (c.period / 2.0);
    const double scale = c.amplitude / (kOmega * kOmega);  // cm
    EXPECT_EQ(exact.Acc[0], 0.0);
    for (int i = 0; i < state.StepCount; ++i) {
      const sway::testing::State unit = sway::testing::SineFromRest(kOmega, c.zeta, forcing, i * state.Ts);
      const double x = -c.amplitude * unit.x, v = -c.amplitude * unit.v;
      ASSERT_TRUE(Near(exact.Dis[i], x, 0.0, 1e-10 * scale)) << "step " << i;
      ASSERT_TRUE(Near(exact.Vel[i], v, 0.0, 1e-10 * scale * kOmega)) << "step " << i;
      const double absolute = -2.0 * c.zeta * kOmega * v - kOmega * kOmega * x;
      ASSERT_TRUE(Near(exact.Acc[i], absolute, 0.0, 1e-9 * c.amplitude)) << "step " << i;
    }
  }
}

// A ground acceleration a0 + s t: the wave's first value lies at t = 0. From
// rest, with sigma = zeta w and wd = w sqrt(1 - zeta^2), the relative displacement is
//   -a0 / w^2 (1 - e^(-sigma t) (cos wd t + sigma / wd sin wd t))
//   - s / w^2 (t - 2 zeta / w + e^(-sigma t) (2 zeta / w cos wd t - (1 - 2 zeta^2) / wd sin wd t)).
TEST_F(FolderTest, ExactResponseOfARampWave) {
  const double offset = 20.0, slope = 50.0, dt = 0.01, zeta = 0.05;  // cm/s^2, cm/s^3, s
  std::string items = "0.01";
  for (int k = 0; k < 300; ++k) items += "\n" + FormatNumber(offset + slope * k * dt);
  testing::WriteAll(folder_ / "ramp.csv", items);
  const AnalysisState state = Computed(StartupWith({{"txtH", "5"}, {"txtTl", "2.5"}}), ExcitationKind::EarthquakeWave,
                                       {folder_.string(), "ramp.csv"});
  const ExactHistories exact = ExactResponse(state);
  ExpectShapedLikeTheState(state, exact);

  const double w = kOmega, sigma = zeta * w, wd = w * std::sqrt(1.0 - zeta * zeta);
  for (int i = 0; i < state.StepCount; ++i) {
    const double t = i * dt, e = std::exp(-sigma * t), c = std::cos(wd * t), s = std::sin(wd * t);
    const double x =
        -offset / (w * w) * (1.0 - e * (c + sigma / wd * s)) -
        slope / (w * w) * (t - 2.0 * zeta / w + e * (2.0 * zeta / w * c - (1.0 - 2.0 * zeta * zeta) / wd * s));
    ASSERT_TRUE(Near(exact.Dis[i], x, 0.0, 1e-11 * slope / (w * w))) << "step " << i;
    const double absolute = -2.0 * sigma * exact.Vel[i] - w * w * x;
    if (i > 0) {
      ASSERT_TRUE(Near(exact.Acc[i], absolute, 0.0, 1e-9 * slope)) << "step " << i;
    }
  }
  // Step 0 keeps the relative acceleration, as the run does: -a0 from rest.
  EXPECT_EQ(exact.Acc[0], -offset);
  EXPECT_EQ(state.Acc[0], -offset);
}

// The program's own method converges to the exact response as dt^2.
TEST_F(FolderTest, TheProgramsMethodConvergesToTheExactResponse) {
  const auto pulseWave = [this](double dt) {
    std::string items = FormatNumber(dt);
    for (double t = 0.0; t < 3.0; t += dt)
      items += "\n" + FormatNumber(t < 0.8 ? 100.0 * std::sin(3.0 * t / 0.8) : 0.0);
    const std::string name = "pulse" + FormatNumber(dt) + ".csv";
    testing::WriteAll(folder_ / name, items);
    return WaveSelection{folder_.string(), name};
  };
  const auto distance = [&](ExcitationKind kind, double dt) {
    ControlTexts texts = StartupWith({{"txtH", "5"}, {"txtOrgCycle", "0.5"}, {"txtTl", "3"}});
    texts["txtTs"] = FormatNumber(dt);
    const AnalysisState state =
        Computed(texts, kind, kind == ExcitationKind::EarthquakeWave ? pulseWave(dt) : WaveSelection{});
    const ExactHistories exact = ExactResponse(state);
    double largest = 0.0, peak = 0.0;
    for (int i = 0; i < state.StepCount; ++i) {
      largest = std::max(largest, std::fabs(state.Dis[i] - exact.Dis[i]));
      peak = std::max(peak, std::fabs(exact.Dis[i]));
    }
    return largest / peak;
  };
  sway::testing::ExpectSecondOrderConvergence(distance);
}

// The start-up building's undamped period is 2 pi / sqrt(300) = 0.3628 s,
// so the limit lies at dt = 0.2000 s, whatever the damping.
TEST(CheckStabilityBeforeRun, AtTheUndampedPeriod) {
  struct Case {
    const char* timeStep;
    const char* damping;
    bool warns;
  };
  const Case cases[] = {{"0.19", "2", false}, {"0.21", "2", true}, {"0.21", "90", true}, {"0.01", "2", false}};
  for (const Case& c : cases) {
    const auto warning = CheckStabilityBeforeRun(StartupWith({{"txtTs", c.timeStep}, {"txtH", c.damping}}));
    ASSERT_EQ(warning.has_value(), c.warns) << c.timeStep << " " << c.damping;
    if (warning) {
      EXPECT_TRUE(Near(warning->ratio, 0.21 * kOmega / (2.0 * std::numbers::pi), 1e-12));
    }
  }
  EXPECT_FALSE(CheckStabilityBeforeRun(StartupWith({{"txtTs", "0.5"}, {"txtK", "0"}})));
}

// 1e8 kN/cm at 0.01 s: dt / T = 15.9, and 1000 steps pass the double range;
// the start-up 300 kN/cm at 0.21 s: above the limit, yet 50 steps stay finite.
TEST(CheckStabilityBeforeRun, ThroughTheRunsQuestion) {
  sway::testing::ExpectTheQuestionKnowsTheOutlook<AnalysisState, RunOptions>(
      &CheckStabilityBeforeRun,
      StartupWith({{"txtK", "100000000"}, {"txtTs", "0.01"}}), StartupWith({{"txtTs", "0.21"}}));
}

TEST(ExactResponse, NothingBeforeARun) {
  const AnalysisState state;
  const ExactHistories exact = ExactResponse(state);
  ExpectShapedLikeTheState(state, exact);
}

// Time, then each computed history and its exact counterpart; steps 0 to
// StepCount - 2 like the time-history file.
TEST_F(FolderTest, ExactFileOfATinyRun) {
  const AnalysisState state = Computed(StartupWith({{"txtTl", "0.03"}}), ExcitationKind::InitialDisplacement);
  ASSERT_EQ(state.StepCount, 5);
  const ExactHistories exact = ExactResponse(state);
  const std::string base = (folder_ / "tiny").string();
  const Outcome saved = WriteExactResponseFile(state, exact, base);
  ASSERT_TRUE(saved.ok) << saved.message;

  const std::string bytes = testing::ReadAll(base + "(厳密解).csv");
  const std::string heading = sway::EncodeCp932(
      "\"時刻(s)\",\"応答加速度(cm/s2)\",\"応答加速度(厳密解)(cm/s2)\",\"応答速度(cm/s)\",\"応答速度(厳密解)(cm/s)\","
      "\"応答変位(cm)\",\"応答変位(厳密解)(cm)\"\r\n");
  ASSERT_EQ(bytes.substr(0, heading.size()), heading);
  ASSERT_TRUE(bytes.ends_with("\r\n"));
  const std::vector<std::vector<std::string>> lines = sway::testing::RecordFields(bytes);
  ASSERT_EQ(lines.size(), 5u);  // the heading and steps 0 to 3; the last computed step is not written
  for (int i = 0; i < 4; ++i) {
    const std::vector<std::string>& fields = lines[i + 1];
    ASSERT_EQ(fields.size(), 7u) << "row " << i;
    EXPECT_EQ(fields[0], FormatNumber(state.Time[i]));
    EXPECT_EQ(fields[1], FormatNumber(state.Acc[i]));
    EXPECT_EQ(fields[3], FormatNumber(state.Vel[i]));
    EXPECT_EQ(fields[5], FormatNumber(state.Dis[i]));
    const sway::testing::State expected = sway::testing::FreeVibration(kOmega, 0.02, 5.0, 0.0, i * 0.01);
    EXPECT_TRUE(Near(ParseNumber(fields[6]), expected.x, 1e-12));
    EXPECT_TRUE(Near(ParseNumber(fields[4]), expected.v, 1e-11, 1e-12));
    EXPECT_TRUE(Near(ParseNumber(fields[2]), -0.04 * kOmega * expected.v - 300.0 * expected.x, 1e-11));
  }
}

}  // namespace
}  // namespace monosway
