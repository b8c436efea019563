// Checks shared by both programs' exact-response tests: the method's order of
// convergence and the records of a written file.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/exact/method_accuracy.h"
#include "common/run/excitation.h"
#include "common/run/run_checks.h"

namespace sway::testing {

// distance(kind, dt): the largest |computed - exact| displacement of a run at
// the time step dt, over the exact peak. The linear acceleration method errs by
// O(dt^2), so halving dt quarters it; an exact response a step out of place
// would only halve it.
template <typename Distance>
void ExpectSecondOrderConvergence(Distance distance) {
  for (ExcitationKind kind :
       {ExcitationKind::SteadyAcceleration, ExcitationKind::EarthquakeWave, ExcitationKind::InitialDisplacement}) {
    const double coarse = distance(kind, 0.004), fine = distance(kind, 0.002);
    EXPECT_GT(coarse / fine, 3.6) << static_cast<int>(kind) << ": " << coarse << " then " << fine;
    EXPECT_LT(coarse / fine, 4.4) << static_cast<int>(kind) << ": " << coarse << " then " << fine;
    EXPECT_LT(fine, 2e-3) << static_cast<int>(kind);
  }
}

// The lines of a result file (each ending in CR LF) split at their commas;
// the texts written hold no comma. A last line without its CR LF is left out.
inline std::vector<std::vector<std::string>> RecordFields(const std::string& bytes) {
  std::vector<std::vector<std::string>> lines;
  for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::vector<std::string>& fields = lines.emplace_back();
    for (std::size_t from = at;;) {
      const std::size_t comma = bytes.find(',', from);
      fields.push_back(bytes.substr(from, (comma < end ? comma : end) - from));
      if (comma >= end) break;
      from = comma + 1;
    }
  }
  return lines;
}

// The stability question a run's callback is asked knows whether the steps
// overflow, and then says the run stops, leaving the state as it was.
// overflowing: texts above the limit whose steps pass the double range;
// finite: texts above the limit whose steps stay finite. The runs are of an
// initial displacement, through the program's RunAnalysis (found by its
// state's namespace); check is the program's CheckStabilityBeforeRun.
template <typename State, typename Options, typename Texts, typename Check>
void ExpectTheQuestionKnowsTheOutlook(Check check, const Texts& overflowing, const Texts& finite) {
  const auto run = [](State& state, const Texts& texts, const Options& options) {
    return RunAnalysis(state, texts, ExcitationKind::InitialDisplacement, {}, options);
  };
  for (const auto& [texts, overflows] : {std::pair{overflowing, true}, std::pair{finite, false}}) {
    std::optional<StabilityWarning> asked;
    Options options;
    options.proceedKnowing = [&, &texts = texts](bool diverges) {
      asked = check(texts, diverges);
      return !asked || !asked->runStops;
    };
    State state;
    const auto result = run(state, texts, options);
    ASSERT_TRUE(asked) << overflows;
    EXPECT_EQ(asked->runStops, overflows);
    EXPECT_EQ(asked->message.find("解析を中止します") != std::string::npos, overflows);
    EXPECT_EQ(asked->message.ends_with("このまま解析を実行しますか？"), !overflows);
    EXPECT_EQ(asked->message, check(texts, overflows)->message);
    EXPECT_EQ(result.ok, !overflows);
    EXPECT_EQ(result.declined, overflows);
    EXPECT_EQ(state.StepCount > 0, !overflows);
  }
  // Without a question the run tells its own cause, as before.
  State state;
  const auto alone = run(state, overflowing, Options{});
  EXPECT_EQ(alone.message, cause::kDiverged);
  EXPECT_FALSE(alone.declined);
  // A caller's question that is not told the outlook is still asked, and its No still declines.
  Options plain;
  int askedPlain = 0;
  plain.proceed = [&] { return ++askedPlain, false; };
  const auto declined = run(state, finite, plain);
  EXPECT_EQ(askedPlain, 1);
  EXPECT_TRUE(declined.declined);
  EXPECT_EQ(state.StepCount, 0);
}

}  // namespace sway::testing
