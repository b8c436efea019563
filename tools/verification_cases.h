// The verification cases: each runs a headless core on a problem whose exact
// answer is known and pairs the program's value with the exact one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace verification {

struct Check {
  std::string quantity;  // what is compared, with its unit
  double exact = 0;
  double program = 0;
  double tolerance = 0;  // largest allowed |relative difference|

  double Relative() const { return (program - exact) / (exact < 0 ? -exact : exact); }
  bool Passes() const;
};

// A whole history against the exact one, step by step: catches a response
// shifted in time, which the peaks alone would hardly show.
struct HistoryCheck {
  std::string history;   // which history, with its unit
  double deviation = 0;  // largest |program - exact| over the steps / exact peak
  double tolerance = 0;

  bool Passes() const { return deviation <= tolerance; }
};

struct CaseReport {
  std::string title;
  std::vector<std::string> parameters;  // one Markdown list item each
  std::string method;                   // how the exact value is obtained
  std::vector<Check> checks;
  std::vector<HistoryCheck> historyChecks;
};

// Linear acceleration method's period at one dt / T, measured from a
// monosway run and from the closed form.
struct AccuracyPoint {
  std::string typedStep;  // txtTs, s
  double stepOverPeriod = 0;
  double measuredRatio = 0;    // T' / T from the run's history
  double closedFormRatio = 0;  // T' / T of the method
};

// One run just above the stability limit.
struct UnstableRun {
  std::string typedStep;  // txtTs, s
  double stepOverPeriod = 0;
  int steps = 0;                 // steps 0 .. steps - 1
  double startDisplacement = 0;  // cm
  double peakDisplacement = 0;   // cm
  double measuredGrowth = 0;     // |x[last] / x[last - 1]|
  double closedFormGrowth = 0;
};

struct AccuracyStudy {
  std::string parameters;  // the building and the run, one sentence
  std::vector<AccuracyPoint> points;
  double tolerance = 0;  // largest allowed relative difference of measured and closed-form T' / T
  UnstableRun unstable;
};

// Cases 1 to 5; wave files are written under scratchFolder.
std::vector<CaseReport> RunCases(const std::filesystem::path& scratchFolder);
AccuracyStudy RunAccuracyStudy();

}  // namespace verification
