// verification_report OUTPUT_FOLDER
//
// Runs both programs' computations on problems with exact answers and writes
// verification.md and period-error.png into OUTPUT_FOLDER. Exits 1, after
// writing, when any difference exceeds its tolerance; 2 when it cannot run.
#include <QGuiApplication>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "common/exact/exact_solutions.h"
#include "tools/period_plot.h"
#include "tools/report_format.h"
#include "tools/verification_cases.h"

namespace verification {

using namespace sway;  // the exact solutions the programs share
namespace {

// The name serves both the file that Run writes and the image link in the page, so the two cannot
// drift apart.
constexpr const char* kPlotName = "period-error.png";

std::string Verdict(bool passes) { return passes ? "pass" : "**FAIL**"; }

// Takes magnitudes, so a value below the exact one counts as much as one above it. History
// deviations stay out because they are measured against the exact peak, not against the exact
// value of a single quantity.
double LargestRelative(const CaseReport& c) {
  double largest = 0.0;
  for (const Check& check : c.checks) largest = std::max(largest, std::fabs(check.Relative()));
  return largest;
}

// An empty list passes, so a case without history checks is judged by its single values alone.
bool AllPass(const CaseReport& c) {
  return std::all_of(c.checks.begin(), c.checks.end(), [](const Check& check) { return check.Passes(); }) &&
         std::all_of(c.historyChecks.begin(), c.historyChecks.end(),
                     [](const HistoryCheck& check) { return check.Passes(); });
}

// Needs at least one check, since the search starts from the first one's tolerance. The result is
// a single text when all checks share a tolerance, otherwise the lowest and highest; history
// tolerances are not included.
std::string ToleranceRange(const CaseReport& c) {
  double low = c.checks.front().tolerance, high = low;
  for (const Check& check : c.checks) {
    low = std::min(low, check.tolerance);
    high = std::max(high, check.tolerance);
  }
  return low == high ? ToleranceText(low) : ToleranceText(low) + " … " + ToleranceText(high);
}

// Below the rounding level the text comes from RelativeText, which also prints the differences in
// the case tables, so summary and table word such a value alike.
std::string LargestText(double magnitude) {
  return magnitude < kRoundingLevel ? RelativeText(magnitude) : MagnitudeText(magnitude);
}

// The sign is kept: a positive result means the run's period is longer than the closed form's.
// Measured 1.03 against 1.00 gives 0.03.
double PointRelative(const AccuracyPoint& p) { return (p.measuredRatio - p.closedFormRatio) / p.closedFormRatio; }
// A NaN compares false with everything, so a run that yields no usable period fails here instead
// of passing.
bool PointPasses(const AccuracyPoint& p, double tolerance) { return std::fabs(PointRelative(p)) <= tolerance; }
double GrowthRelative(const UnstableRun& u) { return (u.measuredGrowth - u.closedFormGrowth) / u.closedFormGrowth; }

// Turns T' / T into the excess over the true period: a ratio of 1.2 becomes 20 per cent, and a
// ratio of 1 becomes 0.
std::string Percent(double ratio) { return Significant((ratio - 1.0) * 100.0, 4); }

// The blank lines written between the parts are needed: Markdown would otherwise run a list,
// paragraph or table into its neighbour.
void WriteCase(std::ostream& out, int number, const CaseReport& c) {
  out << "## " << number << ". " << c.title << "\n\n";
  out << "Parameters, as typed into the program's boxes:\n\n";
  for (const std::string& item : c.parameters) out << "- " << item << "\n";
  out << "\n" << c.method << "\n\n";
  out << "| Quantity | Exact | Program | Relative difference | Tolerance | Result |\n";
  out << "|---|--:|--:|--:|--:|---|\n";
  for (const Check& check : c.checks)
    out << "| " << check.quantity << " | " << Significant(check.exact) << " | " << Significant(check.program) << " | "
        << RelativeText(check.Relative()) << " | " << ToleranceText(check.tolerance) << " | " << Verdict(check.Passes())
        << " |\n";
  out << "\n";
  // Without histories the section ends here, so the page gets no table that has a heading and no
  // rows.
  if (c.historyChecks.empty()) return;
  // The bars of the absolute value are escaped because a bare one would end the table cell.
  out << "| History, every step | Largest \\|program − exact\\| / exact peak | Tolerance | Result |\n";
  out << "|---|--:|--:|---|\n";
  for (const HistoryCheck& check : c.historyChecks)
    out << "| " << check.history << " | " << MagnitudeText(check.deviation) << " | " << ToleranceText(check.tolerance)
        << " | " << Verdict(check.Passes()) << " |\n";
  out << "\n";
}

// Where the method's period error is largest, found on a fine grid of dt / T.
struct Elongation {
  double stepOverPeriod = 0;
  double periodRatio = 0;  // T' / T
};
// Scans 9999 points strictly between 0 and the stability limit. With a limit near 0.5513 the
// points lie about 0.000055 apart, far finer than the two digits printed for the position. The
// starting ratio of 0 lies below every real one, so the first point replaces it, and the strict
// comparison keeps the earliest of equal peaks.
Elongation LargestElongation() {
  Elongation largest;
  constexpr int kGrid = 10000;
  for (int i = 1; i < kGrid; ++i) {
    const double r = kStabilityLimit * i / kGrid;
    const double ratio = MethodPeriodRatio(r);
    if (ratio > largest.periodRatio) largest = {r, ratio};
  }
  return largest;
}

// The figures inside the prose are computed, so they follow the closed form instead of being typed
// in. At dt/T = 0.01, Ω is 0.0628 and Ω²/24 is 0.000164, hence about 0.016 %. At the limit 2 ·
// 0.5513 − 1 gives about 10.3 %.
void WriteAccuracy(std::ostream& out, int number, const AccuracyStudy& study) {
  const double limit = kStabilityLimit;
  const Elongation peak = LargestElongation();
  out << "## " << number << ". Accuracy of the linear acceleration method\n\n";
  out << "Both programs step with the linear acceleration method, Newmark's scheme with β = 1/6 and "
         "γ = 1/2. On an undamped oscillator it keeps the amplitude but advances the phase by ω̄Δt per step, "
         "where cos(ω̄Δt) = 1 − Ω²/(2(1 + Ω²/6)) and Ω = ωΔt, so the computed period T̄ = 2π/ω̄ is longer "
         "than T. For small steps (T̄ − T)/T ≈ Ω²/24, about "
      << Significant((MethodPeriodRatio(0.01) - 1.0) * 100.0, 2) << " % at Δt = T/100; the error peaks at "
      << Significant((peak.periodRatio - 1.0) * 100.0, 3) << " % near Δt/T = " << Significant(peak.stepOverPeriod, 2)
      << ". The recurrence stays bounded while |cos(ω̄Δt)| ≤ 1, that is Ω² ≤ 12 or Δt/T ≤ √12/(2π) ≈ "
      << Significant(limit, 4)
      << ". As the limit nears, ω̄Δt runs up to π: the computed motion "
         "changes sign every step, T̄ = 2Δt, and the error falls back to "
      << Significant((2.0 * limit - 1.0) * 100.0, 3) << " %.\n\n";
  out << study.parameters
      << " The measured period is read off each history by the recurrence fit of "
         "case 1.\n\n";
  out << "![Relative period error against dt/T](" << kPlotName << ")\n\n";

  // Gathered over every point of the study, not just the rows printed below, because the closing
  // sentence speaks for all runs of the figure.
  double largest = 0.0;
  bool allPass = true;
  for (const AccuracyPoint& p : study.points) {
    largest = std::max(largest, std::fabs(PointRelative(p)));
    allPass = allPass && PointPasses(p, study.tolerance);
  }
  out << "| dt/T | Period error, measured (%) | Period error, closed form (%) | Relative difference of T̄ |\n";
  out << "|--:|--:|--:|--:|\n";
  // Rows are picked by the text as typed, which avoids comparing doubles. The spelling must match
  // exactly: a step typed as 0.10 would not be found under 0.1, and its row would be left out
  // without notice.
  const std::string shown[] = {"0.01", "0.1", "0.2", "0.3", "0.4", "0.5", "0.55"};
  for (const AccuracyPoint& p : study.points) {
    if (std::find(std::begin(shown), std::end(shown), p.typedStep) == std::end(shown)) continue;
    out << "| " << p.typedStep << " | " << Percent(p.measuredRatio) << " | " << Percent(p.closedFormRatio) << " | "
        << RelativeText(PointRelative(p)) << " |\n";
  }
  // Needs at least one point, and points in ascending order for the range to read correctly. The
  // typed step is in seconds yet is printed as dt/T, which holds while the study's building has a
  // period of 1 s.
  out << "\nAll " << study.points.size() << " runs of the figure, dt/T from " << study.points.front().typedStep
      << " to " << study.points.back().typedStep << ", match the closed form within the tolerance "
      << ToleranceText(study.tolerance) << " on the relative difference of T̄ (largest: " << RelativeText(largest)
      << "): " << Verdict(allPass)
      << ". The programs compute exactly the method's discrete solution; the period error is the method's, "
         "not a fault of the code.\n\n";

  // The undamped recurrence is x[k+1] = 2c·x[k] − x[k−1], whose two roots multiply to 1. Once c
  // drops below −1, one root has the magnitude |c| + √(c² − 1). For Ω² = 12.5, c is about −1.027
  // and the displacement grows by about 1.26 per step.
  const UnstableRun& u = study.unstable;
  out << "Above the limit one root of the recurrence exceeds 1 in magnitude: the displacement changes sign "
         "every step and grows geometrically, however small the start. A run at dt/T = "
      << u.typedStep << " from " << Significant(u.startDisplacement, 3)
      << " cm reaches |x| = " << Significant(u.peakDisplacement, 4) << " cm within " << u.steps
      << " steps; the ratio of its last two displacements, " << Significant(u.measuredGrowth)
      << ", matches the closed-form growth per step |c| + √(c² − 1) = " << Significant(u.closedFormGrowth)
      << " with c = cos(ω̄Δt) (relative difference " << RelativeText(GrowthRelative(u)) << ", tolerance "
      << ToleranceText(study.tolerance) << ": " << Verdict(std::fabs(GrowthRelative(u)) <= study.tolerance)
      << "). The programs refuse such a run only once its values overflow. In duosway the limit applies to "
         "the shorter, second-mode period, and accuracy asks for about a hundredth of the periods that "
         "matter.\n";
}

// Builds the whole page in memory from its two arguments alone. Nothing that varies between runs,
// such as a time or a folder name, may enter the text, because the page is compared with a freshly
// written one.
std::string Compose(const std::vector<CaseReport>& cases, const AccuracyStudy& study) {
  std::ostringstream out;
  out << "# Verification against exact solutions\n\n"
         "<!-- Written by tools/verification_report; change the tool, not this page. -->\n\n"
         "This page is written by the program `tools/verification_report`. It runs the computations of "
         "duosway and monosway (the headless cores that the windows call, with the texts typed into "
         "the windows' boxes) on problems whose exact answers are known, and sets the two side by side. "
         "Regenerate it after changing either computation, from a build folder `build`:\n\n"
         "    build/tools/verification_report docs\n\n"
         "The program exits with status 1 when a difference exceeds its tolerance, and the test "
         "`verification_report_test` fails when this page differs from a freshly written one.\n\n"
         "Units are those of the programs: kN, cm, s; masses typed in kg (100000 kg = 1 kN·s²/cm), "
         "damping in per cent. The relative difference is (program − exact) / |exact|, and a check "
         "passes when its magnitude is at most the tolerance. The tolerance is what the linear "
         "acceleration method must meet at the time step chosen (about a hundredth of the period, "
         "stated with each case), or 1e-09 where the program evaluates the same closed form and only "
         "rounding separates the two; differences below 1e-10 are shown as \"< 1e-10\". Values are "
         "rounded to 7 significant digits.\n\n";
  out << "## Summary\n\n";
  out << "| Case | Checks | Largest \\|relative difference\\| | Tolerance | Result |\n";
  out << "|---|--:|--:|--:|---|\n";
  // The count and the result cover single values and histories, while the largest difference and
  // the tolerance cover single values only. A row can therefore fail although its largest
  // difference lies within the tolerance shown.
  for (std::size_t i = 0; i < cases.size(); ++i)
    out << "| " << i + 1 << ". " << cases[i].title << " | " << cases[i].checks.size() + cases[i].historyChecks.size()
        << " | " << LargestText(LargestRelative(cases[i])) << " | " << ToleranceRange(cases[i]) << " | "
        << Verdict(AllPass(cases[i])) << " |\n";
  out << "\n";
  for (std::size_t i = 0; i < cases.size(); ++i) WriteCase(out, static_cast<int>(i + 1), cases[i]);
  // The study takes the number after the last case, so five cases make it section 6.
  WriteAccuracy(out, static_cast<int>(cases.size() + 1), study);
  return out.str();
}

// One line per difference beyond its tolerance.
std::vector<std::string> Failures(const std::vector<CaseReport>& cases, const AccuracyStudy& study) {
  // Uses the same tests as the verdicts on the page, so the exit status and the page agree. Case
  // numbers start at 1 here too, to match the section headings.
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (const Check& check : cases[i].checks)
      if (!check.Passes())
        failures.push_back("case " + std::to_string(i + 1) + ", " + check.quantity + ": relative difference " +
                           RelativeText(check.Relative()) + " exceeds " + ToleranceText(check.tolerance));
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (const HistoryCheck& check : cases[i].historyChecks)
      if (!check.Passes())
        failures.push_back("case " + std::to_string(i + 1) + ", " + check.history + " over the run: deviation " +
                           MagnitudeText(check.deviation) + " of the peak exceeds " + ToleranceText(check.tolerance));
  for (const AccuracyPoint& p : study.points)
    if (!PointPasses(p, study.tolerance))
      failures.push_back("method accuracy, dt/T " + Significant(p.stepOverPeriod, 4) + ": relative difference " +
                         RelativeText(PointRelative(p)) + " exceeds " + ToleranceText(study.tolerance));
  // Written as a negated comparison so that a NaN growth is reported; a plain greater-than test
  // would be false for it and let it through.
  if (!(std::fabs(GrowthRelative(study.unstable)) <= study.tolerance))
    failures.push_back("growth above the stability limit: relative difference " +
                       RelativeText(GrowthRelative(study.unstable)) + " exceeds " + ToleranceText(study.tolerance));
  return failures;
}

int Run(const std::filesystem::path& outputFolder) {
  // An existing folder is accepted. A failure throws, and main turns that into status 2 before any
  // case has run.
  std::filesystem::create_directories(outputFolder);
  std::vector<CaseReport> cases;
  {
    // The folder is needed only while the cases run. The reports hold just texts and numbers, so
    // nothing in them refers to it after this block.
    const sway::testing::ScratchFolder scratch;  // for the pulse's wave file
    cases = RunCases(scratch.path());
  }
  const AccuracyStudy study = RunAccuracyStudy();

  const std::filesystem::path markdown = outputFolder / "verification.md";
  {
    // Binary mode keeps line ends as a single newline on every platform, so the same results give
    // the same bytes.
    std::ofstream file(markdown, std::ios::binary);
    file << Compose(cases, study);
    // Flushing brings a failed write, such as one on a full disk, to light here, where the
    // destructor would swallow it. A file that could not be opened fails the same test.
    if (!file.flush()) {
      std::fprintf(stderr, "verification_report: cannot write %s\n", markdown.c_str());
      return 2;
    }
  }
  const std::filesystem::path plot = outputFolder / kPlotName;
  if (!WritePeriodErrorPlot(study.points, plot.string())) {
    std::fprintf(stderr, "verification_report: cannot write %s\n", plot.c_str());
    return 2;
  }

  // Evaluated after both files are written, so a failing run still leaves the page and figure that
  // show where it failed.
  const std::vector<std::string> failures = Failures(cases, study);
  for (const std::string& failure : failures) std::fprintf(stderr, "verification_report: %s\n", failure.c_str());
  std::printf("verification_report: wrote %s and %s; %s\n", markdown.c_str(), plot.c_str(),
              failures.empty() ? "every difference within its tolerance" : "some differences exceed their tolerance");
  return failures.empty() ? 0 : 1;
}

}  // namespace
}  // namespace verification

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: verification_report OUTPUT_FOLDER\n");
    return 2;
  }
  // Only drawing into an image: no display is needed or wanted.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform in this constructor, so the variable has to be set before it. The object
  // must also live through Run, since drawing text into an image needs a running application
  // object.
  QGuiApplication application(argc, argv);
  try {
    // Exceptions from the cases or the file system end as status 2, which keeps status 1 for
    // differences beyond their tolerance.
    return verification::Run(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "verification_report: %s\n", error.what());
    return 2;
  }
}
