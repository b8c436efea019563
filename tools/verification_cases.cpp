/*
 * Runs the two analysis programs on typed inputs and sets their results beside exact solutions. A
 * case starts from a program's start-up texts, retypes some boxes, runs the analysis on a fresh
 * state and computes the exact side from those same texts, so both sides see the same rounded
 * numbers. The outcome is a report of parameters, method text and checks with tolerances. A
 * refused run throws instead of yielding a report. The accuracy study repeats the undamped case
 * over many time steps, up to and just past the stability limit.
 */
#include "tools/verification_cases.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <span>
#include <stdexcept>
#include <utility>

#include "common/text/numbers.h"
#include "duosway/analysis.h"
#include "monosway/analysis.h"
#include "common/exact/exact_solutions.h"
#include "tools/history_measures.h"
#include "tools/report_format.h"

namespace verification {

using namespace sway;  // the exact solutions the programs share

// The sign is dropped, so a value too low counts like one too high. A NaN or infinite difference
// fails whatever the tolerance.
bool Check::Passes() const {
  const double relative = Relative();
  return std::isfinite(relative) && std::fabs(relative) <= tolerance;
}

namespace {

using sway::ControlTexts;
using sway::ExcitationKind;
using TextChanges = std::initializer_list<std::pair<const std::string, std::string>>;

constexpr double kPi = std::numbers::pi;
// In these units 100000 kg is M = 1, so the squared frequency of the one-mass building equals the
// number typed for K.
constexpr double kKgPerMassUnit = 100000.0;    // 100000 kg is 1 kN*s^2/cm
constexpr double kMethodTolerance = 1e-3;      // what the method must meet at the steps chosen here
constexpr double kClosedFormTolerance = 1e-9;  // where the program evaluates the same closed form

// 4 pi^2 to nine digits: with 100000 kg the one-mass building's period is 1 s within 1e-10.
constexpr const char* kOneSecondStiffness = "39.4784176";

// The typed number, read independently of the programs' own reader.
double Typed(const std::string& text) {
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end pointer must reach the end of the text: "5 cm" is refused instead of being read as 5.
  // Empty text and numbers outside the range of double fail through the error code.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size())
    throw std::invalid_argument("not a number: " + text);
  return value;
}

double Typed(const ControlTexts& texts, const std::string& name) { return Typed(texts.at(name)); }

// Takes the texts by value, so a caller's base set stays as it was and can serve run after run. If
// a name is listed twice the later text wins.
ControlTexts WithChanges(ControlTexts texts, TextChanges changes) {
  for (const auto& [name, text] : changes) texts[name] = text;
  return texts;
}

// The main windows' texts at start-up, with some boxes retyped.
ControlTexts MonoTexts(TextChanges changes) { return WithChanges(monosway::StartupTexts(), changes); }

// Boxes not named keep their start-up text. TwoStoryPulse relies on this for the two masses, which
// it reads back without retyping them.
ControlTexts DuoTexts(TextChanges changes) { return WithChanges(duosway::StartupTexts(), changes); }

// "`txtK` 39.4784176 kN/cm, `txtW` 100000 kg" for the named boxes.
std::string Typing(const ControlTexts& texts, std::initializer_list<std::pair<const char*, const char*>> boxes) {
  std::string line;
  for (const auto& [name, unit] : boxes) {
    if (!line.empty()) line += ", ";
    // An empty unit adds no trailing space, which lets a pair share one unit: txtK1 with "" and
    // txtK2 with "kN/cm" print the unit once, after the second value.
    line += "`" + std::string(name) + "` " + texts.at(name) + (*unit ? " " : "") + unit;
  }
  return line;
}

// Each call starts from a new state, so nothing carries over from an earlier run, and a refusal
// becomes an exception before any result can be read.
monosway::AnalysisState RunMono(const ControlTexts& texts, ExcitationKind kind) {
  monosway::AnalysisState state;
  const monosway::RunResult result = monosway::RunAnalysis(state, texts, kind, {});
  if (!result) throw std::runtime_error("monosway refused a run: " + result.message);
  return state;
}

// Computes the label on a state of its own, so it depends on the texts alone and not on a
// preceding time history.
double MonoPeriodLabel(const ControlTexts& texts) {
  monosway::AnalysisState state;
  if (!monosway::ComputeNaturalPeriod(state, texts)) throw std::runtime_error("monosway refused its natural period");
  return state.NaturalPeriod;
}

// Limits a history to the steps of the run, so entries stored beyond them cannot enter a fit or a
// crest search. The vector must hold at least stepCount entries. The span only borrows it, so the
// analysis state has to outlive the result.
std::span<const double> Computed(const std::vector<double>& history, int stepCount) {
  return std::span<const double>(history).first(static_cast<std::size_t>(stepCount));
}

// 2 pi sqrt(M / K) of the one-mass building typed in texts.
double OneMassPeriod(const ControlTexts& texts) {
  // With 100000 kg and 39.4784176 kN/cm: M = 1, sqrt(1 / 39.4784176) = 0.159155, times 2 pi =
  // 1.0000 s.
  return 2.0 * kPi * std::sqrt(Typed(texts, "txtW") / kKgPerMassUnit / Typed(texts, "txtK"));
}

// Takes the peak and the period from one run and the label from a separate call. With h = 0 the
// exact peak is the typed starting displacement, so any gain or loss of amplitude shows up
// directly in the first check.
CaseReport UndampedFreeVibration() {
  const ControlTexts texts = MonoTexts(
      {{"txtK", kOneSecondStiffness}, {"txtH", "0"}, {"txtTs", "0.01"}, {"txtTl", "50"}, {"txtFirstDis", "5"}});
  const double period = OneMassPeriod(texts);
  const double x0 = Typed(texts, "txtFirstDis");
  const monosway::AnalysisState s = RunMono(texts, ExcitationKind::InitialDisplacement);
  const RecurrenceFit fit = FitRecurrence(Computed(s.Dis, s.StepCount));

  CaseReport report;
  report.title = "monosway: undamped free vibration from an initial displacement";
  report.parameters = {
      Typing(texts, {{"txtK", "kN/cm"}, {"txtW", "kg"}, {"txtH", "%"}}) +
          ": M = " + sway::FormatNumber(Typed(texts, "txtW") / kKgPerMassUnit) +
          " kN·s²/cm, T = 2π√(M/K) = " + Significant(period) + " s",
      "初期変位 (initial displacement) " + Typing(texts, {{"txtFirstDis", "cm"}}),
      Typing(texts, {{"txtTs", "s"}, {"txtTl", "s"}}) + ": dt = T/" + Significant(period / s.Ts, 3) + ", " +
          std::to_string(s.StepCount) + " steps, about " + Significant(s.Tl / period, 2) + " cycles",
  };
  report.method =
      "The exact motion is x(t) = x0 cos(ωt) with ω = √(K/M): its peak is x0 and its period "
      "T = 2π√(M/K). The program's peak is its running peak of |x| over steps 1 onwards. Its period is "
      "read off the whole displacement history by a least-squares fit of the two-term recurrence "
      "x[n+1] = p x[n] + q x[n−1] that every free vibration of a one-step scheme obeys; "
      "p = 2 cos(ω̄ dt) gives the method's own period 2π/ω̄. The period label is what the "
      "固有周期の表示 button shows in 建物固有周期(s), 2π√(M/K)/√(1−h²).";
  // At dt = T/100 the linear acceleration method lengthens the period by about (2 pi / 100)^2 / 24
  // = 1.6e-4, which fits within kMethodTolerance. The label involves no time stepping and is held
  // to the much tighter closed-form tolerance.
  report.checks = {
      {"Peak displacement (cm)", x0, s.DisPeak, kMethodTolerance},
      {"Period from the history (s)", period, fit.periodInSteps * s.Ts, kMethodTolerance},
      {"Period label (s)", period, MonoPeriodLabel(texts), kClosedFormTolerance},
  };
  return report;
}

CaseReport DampedFreeVibration() {
  const ControlTexts texts = MonoTexts(
      {{"txtK", kOneSecondStiffness}, {"txtH", "5"}, {"txtTs", "0.01"}, {"txtTl", "20"}, {"txtFirstDis", "5"}});
  const double h = Typed(texts, "txtH") / 100.0;
  // For h = 0.05 the root is 0.99875, which gives a damped period of 1.00125 s and a decrement of
  // 0.31455.
  const double root = std::sqrt(1.0 - h * h);
  const double dampedPeriod = OneMassPeriod(texts) / root;
  const double decrement = 2.0 * kPi * h / root;
  const double x0 = Typed(texts, "txtFirstDis");
  const monosway::AnalysisState s = RunMono(texts, ExcitationKind::InitialDisplacement);
  const std::span<const double> dis = Computed(s.Dis, s.StepCount);
  const RecurrenceFit fit = FitRecurrence(dis);
  const std::vector<Crest> crests = Crests(dis, s.Ts);
  constexpr std::size_t kCycles = 10;
  // The decrement needs crests[0] and crests[10], so eleven crests at least. The 20 s typed above
  // cover nineteen damped periods after the start, which leaves some to spare.
  if (crests.size() <= kCycles) throw std::runtime_error("damped free vibration: too few crests");
  // Ten periods lie between the two crests, so their ratio is about e^3.1455 = 23.2 and its
  // logarithm over ten is 0.3146. Spreading the measurement over ten cycles also divides the error
  // of a single crest height by ten.
  const double measuredDecrement = std::log(crests[0].value / crests[kCycles].value) / static_cast<double>(kCycles);

  CaseReport report;
  report.title = "monosway: damped free vibration";
  report.parameters = {
      Typing(texts, {{"txtK", "kN/cm"}, {"txtW", "kg"}, {"txtH", "%"}}) +
          ": T = 2π√(M/K) = " + Significant(OneMassPeriod(texts)) + " s, h = " + sway::FormatNumber(h),
      "初期変位 " + Typing(texts, {{"txtFirstDis", "cm"}}),
      Typing(texts, {{"txtTs", "s"}, {"txtTl", "s"}}) + ": dt = T/" + Significant(OneMassPeriod(texts) / s.Ts, 3) +
          ", " + std::to_string(s.StepCount) + " steps",
  };
  report.method =
      "From rest at x0 the exact motion is x(t) = x0 e^(−hωt) (cos ωd t + h/√(1−h²) sin ωd t) with "
      "ωd = ω√(1−h²). Its velocity is proportional to e^(−hωt) sin ωd t, so the crests fall exactly at "
      "t = k Td, Td = 2π/ωd, with heights x0 e^(−kδ), where the logarithmic decrement is "
      "δ = 2πh/√(1−h²). The program's damped period is read off the displacement history by the "
      "least-squares fit of x[n+1] = p x[n] + q x[n−1] (p = 2r cos θ, q = −r², Td = 2π dt/θ); its crests are "
      "the positive local maxima of the history, each refined by the parabola through it and its two "
      "neighbours. The decrement is ln(c1/c" +
      std::to_string(kCycles + 1) + ")/" + std::to_string(kCycles) + " over the crests c1 … c" +
      std::to_string(kCycles + 1) + " that follow the start.";
  // crests[0] is one full period after the start, since Crests cannot report the first sample. Its
  // exact height is therefore 5 e^(-0.31455) = 3.651 cm and not the typed 5 cm.
  report.checks = {
      {"Period label: damped period Td (s)", dampedPeriod, MonoPeriodLabel(texts), kClosedFormTolerance},
      {"Damped period from the history (s)", dampedPeriod, fit.periodInSteps * s.Ts, kMethodTolerance},
      {"Logarithmic decrement δ", decrement, measuredDecrement, kMethodTolerance},
      {"Crest after one damped period (cm)", x0 * std::exp(-decrement), crests[0].value, kMethodTolerance},
  };
  return report;
}

// Runs the building below, at and above resonance from one base set of texts. Only the forcing
// period and the time step change with r, which keeps 200 steps in a forcing cycle at each ratio.
CaseReport SteadySineGround() {
  CaseReport report;
  report.title = "monosway: steady sine ground acceleration";
  const double ratios[] = {0.5, 1.0, 2.0};
  constexpr int kStepsPerCycle = 200;
  constexpr int kLastCycles = 5;
  // The 60 s are chosen against the damping: the transient shrinks by e^(-0.05 * 2 pi * 60), about
  // 6.5e-9, far below the tolerance of the amplitude check.
  const ControlTexts base =
      MonoTexts({{"txtK", kOneSecondStiffness}, {"txtH", "5"}, {"txtTl", "60"}, {"txtCacMax", "100"}});
  const double period = OneMassPeriod(base);
  const double omega = 2.0 * kPi / period;
  const double h = Typed(base, "txtH") / 100.0;
  const double a0 = Typed(base, "txtCacMax");
  report.parameters = {
      Typing(base, {{"txtK", "kN/cm"}, {"txtW", "kg"}, {"txtH", "%"}}) + ": T = " + Significant(period) + " s",
      "定常波(加速度) (steady sine ground acceleration) ag(t) = a0 sin(2πt/Tf): " +
          Typing(base, {{"txtCacMax", "cm/s²"}}) + " is a0, `txtOrgCycle` is the forcing period Tf = T/r",
      "`txtTs` = Tf/" + std::to_string(kStepsPerCycle) + ", " + Typing(base, {{"txtTl", "s"}}) + " (" +
          Significant(Typed(base, "txtTl") / period, 2) +
          " natural periods, after which the transient has decayed by e^(−hωt) = " +
          Significant(std::exp(-h * omega * Typed(base, "txtTl")), 2) + ")",
  };
  for (const double r : ratios) {
    // Taking 1 / r as the forcing period presumes a natural period of 1 s, which
    // kOneSecondStiffness provides. For r = 2 the cycle is 0.5 s and the step 0.0025 s.
    const std::string cycle = sway::FormatNumber(1.0 / r);
    const std::string step = sway::FormatNumber(1.0 / r / kStepsPerCycle);
    const ControlTexts texts = WithChanges(base, {{"txtOrgCycle", cycle}, {"txtTs", step}});
    // Goes back to the typed text instead of using r, because the text is what the program
    // receives and FormatNumber may have rounded it. The exact ratio then also takes in the small
    // departure of the period from 1 s.
    const double forcing = 2.0 * kPi / Typed(cycle);
    const double exactRatio = forcing / omega;
    // The static displacement a0 / omega^2 is 100 / 39.478 = 2.533 cm. At r = 1 the root reduces
    // to 2h = 0.1, so the amplitude is 25.33 cm; at r = 2 it is about 0.842 cm.
    const double amplitude = a0 / (omega * omega) /
                             std::sqrt((1.0 - exactRatio * exactRatio) * (1.0 - exactRatio * exactRatio) +
                                       4.0 * h * h * exactRatio * exactRatio);
    const monosway::AnalysisState s = RunMono(texts, ExcitationKind::SteadyAcceleration);
    const std::size_t end = static_cast<std::size_t>(s.StepCount);
    // Looks at the last 5 * 200 = 1000 steps only, when the motion is steady. The subtraction is
    // unsigned, so a run must hold at least that many steps; 60 s at the coarsest step of 0.01 s
    // is about 6000.
    const double peak = PeakMagnitude(s.Dis, end - kLastCycles * kStepsPerCycle, end);
    report.parameters.push_back("r = " + sway::FormatNumber(r) + ": `txtOrgCycle` " + cycle + " s, `txtTs` " + step +
                                " s, " + std::to_string(s.StepCount) + " steps");
    report.checks.push_back(
        {"Steady amplitude of x at r = " + sway::FormatNumber(r) + " (cm)", amplitude, peak, kMethodTolerance});
  }
  report.method =
      "The core drives x'' + 2hωx' + ω²x = −ag(t) with ag = a0 sin(2πt/Tf) (a0 from `txtCacMax` in cm/s², "
      "Tf from `txtOrgCycle` in s), starting from rest. Once the transient has died out the relative "
      "displacement is a sine of amplitude (a0/ω²) / √((1−r²)² + (2hr)²), r = (2π/Tf)/ω; the sign of the "
      "load only shifts its phase. The program's value is the largest |x| over the last " +
      std::to_string(kLastCycles) + " forcing cycles of the history. Sampling a sine at " +
      std::to_string(kStepsPerCycle) +
      " points a cycle can miss its crest by at most "
      "1 − cos(π/" +
      std::to_string(kStepsPerCycle) + ") = " + Significant(1.0 - std::cos(kPi / kStepsPerCycle), 2) +
      " of the amplitude, and that shortfall is included in the stated difference.";
  return report;
}

// One building as the texts to type: stiffnesses in kN/cm, masses in kg, damping in per cent. They
// stay texts so the same characters go into the boxes and through Typed to the exact side.
struct TwoStoryCase {
  const char* label;
  const char* k1;
  const char* k2;
  const char* m1;
  const char* m2;
  const char* h1;
  const char* h2;
};

CaseReport TwoStoryNaturalPeriods() {
  const TwoStoryCase buildings[] = {
      {"(a) start-up building", "300", "200", "100000", "100000", "2", "2"},
      {"(b) uniform", "100", "100", "100000", "100000", "2", "2"},
      {"(c) uniform, undamped", "100", "100", "100000", "100000", "0", "0"},
      {"(d) heavy lower floor", "500", "150", "150000", "80000", "3", "5"},
      {"(e) soft first story", "50", "1000", "100000", "100000", "2", "2"},
  };
  CaseReport report;
  report.title = "duosway: natural periods";
  for (const TwoStoryCase& c : buildings) {
    const ControlTexts texts = DuoTexts(
        {{"txtK1", c.k1}, {"txtK2", c.k2}, {"txtM1", c.m1}, {"txtM2", c.m2}, {"txtH1", c.h1}, {"txtH2", c.h2}});
    const TwoStory b{Typed(c.k1), Typed(c.k2), Typed(c.m1) / kKgPerMassUnit, Typed(c.m2) / kKgPerMassUnit};
    const std::array<double, 2> damping = {Typed(c.h1) / 100.0, Typed(c.h2) / 100.0};
    // The smaller root has to come first: index n ties it to the n-th typed damping ratio and to
    // the program's period n + 1.
    std::array<double, 2> squares = TwoStoryOmegaSquared(b);
    const bool golden = b.k1 == b.k2 && b.m1 == b.m2;
    // The uniform buildings replace the general roots by their closed form, so those rows do not
    // lean on TwoStoryOmegaSquared. With k/m = 100 the squares are 38.197 and 261.80, giving
    // undamped periods of 1.0166 s and 0.3883 s.
    if (golden) squares = {(3.0 - std::sqrt(5.0)) / 2.0 * b.k1 / b.m1, (3.0 + std::sqrt(5.0)) / 2.0 * b.k1 / b.m1};
    duosway::AnalysisState s;
    if (!duosway::ComputeNaturalPeriods(s, texts)) throw std::runtime_error("duosway refused its natural periods");
    report.parameters.push_back(
        std::string(c.label) + ": " +
        Typing(texts,
               {{"txtK1", ""}, {"txtK2", "kN/cm"}, {"txtM1", ""}, {"txtM2", "kg"}, {"txtH1", ""}, {"txtH2", "%"}}) +
        (golden ? " — ω² = (3 ∓ √5)/2 · k/m" : ""));
    const double programs[] = {s.NaturalPeriod1, s.NaturalPeriod2};
    for (int n = 0; n < 2; ++n) {
      // Damping lowers the frequency by sqrt(1 - h^2). For h = 0.02 that lengthens the period by
      // 2e-4 of itself, well above the 1e-9 tolerance, so leaving it out would fail the check.
      const double exact = 2.0 * kPi / (std::sqrt(squares[n]) * std::sqrt(1.0 - damping[n] * damping[n]));
      // The first three characters of the label, such as "(a)", name the row, so a new building's
      // label has to start with a tag of that length.
      report.checks.push_back({std::string(c.label).substr(0, 3) + " T" + std::to_string(n + 1) + " (s)", exact,
                               programs[n], kClosedFormTolerance});
    }
  }
  report.method =
      "The undamped frequencies are the roots of m1 m2 ω⁴ − (m1 k2 + m2 (k1 + k2)) ω² + k1 k2 = 0, "
      "solved here with the smaller root taken as k1 k2 / (m1 m2 ω2²) so that it keeps its digits; for "
      "the uniform building (k1 = k2 = k, m1 = m2 = m) they are ω² = (3 ∓ √5)/2 · k/m. The program's "
      "一次固有周期 and 二次固有周期 labels (固有周期の表示) show the damped periods Tn = 2π/(ωn √(1−hn²)) with each "
      "mode's own typed damping "
      "ratio, so the exact column is the same quantity. The differences are rounding only: the "
      "programs carry 2π to 14 digits.";
  return report;
}

// The half-sine pulse a0 sin(pi t / td) as a wave file: the time step, then
// one acceleration per step for steps 1 .. td / dt.
struct Pulse {
  // Kept as the typed text, so the wave file, the time step box and the exact side carry the same
  // value.
  std::string timeStep;
  std::vector<std::string> samples;
};

Pulse HalfSine(const std::string& timeStep, double amplitude, int steps) {
  Pulse pulse{timeStep, {}};
  // The last sample is written as "0" because sin(pi) in double arithmetic is about 1.2e-16 and
  // not zero. With 200 steps and amplitude 100 the crest of 100 falls on k = 100.
  for (int k = 1; k <= steps; ++k)
    pulse.samples.push_back(k == steps ? "0" : sway::FormatNumber(amplitude * std::sin(kPi * k / steps)));
  return pulse;
}

// Writes the pulse to a wave file, runs duosway on it, then rebuilds the same loading for the
// exact modal response. Peaks and whole histories are compared, because peaks alone would hardly
// notice a response shifted by one step.
CaseReport TwoStoryPulse(const std::filesystem::path& scratchFolder) {
  constexpr int kPulseSteps = 200;
  constexpr double kAmplitude = 100.0;  // cm/s^2
  const ControlTexts texts = DuoTexts(
      {{"txtK1", "100"}, {"txtK2", "100"}, {"txtH1", "2"}, {"txtH2", "2"}, {"txtTs", "0.005"}, {"txtTl", "4"}});
  const Pulse pulse = HalfSine(texts.at("txtTs"), kAmplitude, kPulseSteps);
  const std::string waveName = "half-sine.csv";
  {
    // The folder must already exist, as ofstream does not create one. The enclosing block closes
    // the file, and so writes out what is still buffered, before the analysis reads it.
    std::ofstream file(scratchFolder / waveName, std::ios::binary);
    file << pulse.timeStep << '\n';
    for (const std::string& sample : pulse.samples) file << sample << '\n';
    if (!file) throw std::runtime_error("cannot write the wave file");
  }
  duosway::AnalysisState s;
  const duosway::RunResult result =
      duosway::RunAnalysis(s, texts, ExcitationKind::EarthquakeWave, {scratchFolder.string(), waveName});
  if (!result) throw std::runtime_error("duosway refused the pulse run: " + result.message);

  const double dt = Typed(pulse.timeStep);
  const TwoStory b{Typed(texts, "txtK1"), Typed(texts, "txtK2"), Typed(texts, "txtM1") / kKgPerMassUnit,
                   Typed(texts, "txtM2") / kKgPerMassUnit};
  // Filled in by the run, so it can be read only after it. Using the program's own matrix on the
  // exact side makes the comparison one of time integration, with the same damping on both sides.
  const duosway::Matrix2& c = s.DampingMatrix;
  const Matrix22 damping = {{{c.m11, c.m12}, {c.m21, c.m22}}};
  // Step 0 at rest, the k-th sample on step k, no ground motion after the last.
  std::vector<double> ground(static_cast<std::size_t>(s.StepCount), 0.0);
  // Sample index k - 1 belongs to step k: the crest, samples[99], goes to ground[100] at 0.5 s.
  // The second bound keeps the writes inside the array if a run has fewer steps than the pulse has
  // samples.
  for (std::size_t k = 1; k <= pulse.samples.size() && k < ground.size(); ++k) ground[k] = Typed(pulse.samples[k - 1]);
  const TwoStoryHistory exact = TwoStoryGroundResponse(b, damping, ground, dt);
  const std::size_t end = ground.size();
  // The modes and ratios are needed here only for the report's text; TwoStoryGroundResponse is
  // given the building and the damping matrix themselves.
  const std::array<Mode, 2> modes = TwoStoryModes(b);
  const std::array<double, 2> ratios = ModalDampingRatios(b, damping);
  const double t1 = 2.0 * kPi / std::sqrt(modes[0].omegaSquared);
  const double t2 = 2.0 * kPi / std::sqrt(modes[1].omegaSquared);

  CaseReport report;
  report.title = "duosway: uniform building under a half-sine ground pulse";
  report.parameters = {
      Typing(texts,
             {{"txtK1", ""}, {"txtK2", "kN/cm"}, {"txtM1", ""}, {"txtM2", "kg"}, {"txtH1", ""}, {"txtH2", "%"}}) +
          ": undamped T1 = " + Significant(t1) + " s, T2 = " + Significant(t2) + " s",
      "Modal damping ratios of the damping matrix the program formed: ξ1 = " + Significant(ratios[0] * 100.0, 5) +
          " %, ξ2 = " + Significant(ratios[1] * 100.0, 5) + " %",
      "地震波 (earthquake wave): a file with the time step " + pulse.timeStep + " s, then " +
          std::to_string(kPulseSteps) + " accelerations a0 sin(πk/" + std::to_string(kPulseSteps) + "), k = 1 … " +
          std::to_string(kPulseSteps) + ", a0 = " + Significant(kAmplitude, 3) + " cm/s²: a half sine of " +
          Significant(kPulseSteps * dt, 3) + " s ≈ " + Significant(kPulseSteps * dt / t1, 3) +
          " T1, written as 15-digit numbers",
      Typing(texts, {{"txtTs", "s"}, {"txtTl", "s"}}) + ": dt = T1/" + Significant(t1 / dt, 3) + " = T2/" +
          Significant(t2 / dt, 3) + ", " + std::to_string(s.StepCount) + " steps, free vibration after the pulse",
  };
  report.method =
      "The exact response is the modal one. The mode shapes φn = (1, (k1 + k2 − ωn² m1)/k2) and "
      "frequencies come from the 2×2 eigenproblem, the participation factors are "
      "Γn = φnᵀM1/φnᵀMφn and the damping ratios ξn = φnᵀCφn/(2ωn φnᵀMφn) are taken from the damping "
      "matrix C the program built (Rayleigh damping, so the modes decouple). Each modal coordinate "
      "obeys q'' + 2ξnωn q' + ωn² q = −Γn ag(t) with ag linear between the samples the program uses "
      "(step 0 at rest, the k-th sample of the file on step k, nothing after the last), and is stepped "
      "with the exact recurrence for piecewise-linear loading (Nigam–Jennings), so the exact side "
      "carries no discretisation error. Displacements are Σ φn qn; absolute accelerations are "
      "−M⁻¹(C u' + K u). Peaks are the largest magnitudes over the same steps as the program's running "
      "peaks, 1 onwards. The whole histories are compared too, step by step: a response shifted by a "
      "single step would differ from the exact one by about ω1·dt = " +
      Significant(std::sqrt(modes[0].omegaSquared) * dt, 2) + " of its peak, while its peaks would hardly change.";
  // The exact peaks skip step 0 because the program's running peaks start at step 1, and both
  // sides have to cover the same steps.
  report.checks = {
      {"Peak relative displacement, floor 1 (cm)", PeakMagnitude(exact.dis1, 1, end), s.Dis1Peak, kMethodTolerance},
      {"Peak relative displacement, floor 2 (cm)", PeakMagnitude(exact.dis2, 1, end), s.Dis2Peak, kMethodTolerance},
      {"Peak absolute acceleration, floor 1 (cm/s²)", PeakMagnitude(exact.absAcc1, 1, end), s.Acc1Peak,
       kMethodTolerance},
      {"Peak absolute acceleration, floor 2 (cm/s²)", PeakMagnitude(exact.absAcc2, 1, end), s.Acc2Peak,
       kMethodTolerance},
  };
  // Holds pointers to avoid copying eight histories; they stay valid as long as exact and s, which
  // live to the end of the function.
  const std::pair<const char*, std::pair<const std::vector<double>*, const std::vector<double>*>> histories[] = {
      {"Relative displacement, floor 1", {&exact.dis1, &s.Dis1}},
      {"Relative displacement, floor 2", {&exact.dis2, &s.Dis2}},
      {"Absolute acceleration, floor 1", {&exact.absAcc1, &s.Acc1}},
      {"Absolute acceleration, floor 2", {&exact.absAcc2, &s.Acc2}},
  };
  for (const auto& [name, pair] : histories) {
    const auto& [exactHistory, programHistory] = pair;
    double deviation = 0.0;
    for (std::size_t i = 1; i < end; ++i)
      deviation = std::max(deviation, std::fabs((*programHistory)[i] - (*exactHistory)[i]));
    // The largest gap is divided by the peak of the exact history and not by the sample at that
    // step, since the response passes through zero and a ratio there would mean nothing. A gap of
    // 0.002 cm on a 4 cm peak counts as 5e-4.
    report.historyChecks.push_back({name, deviation / PeakMagnitude(*exactHistory, 1, end), kMethodTolerance});
  }
  return report;
}

}  // namespace

// The order of the list is the order of the reports, and the accuracy study's text calls the
// undamped building case 1, so that one has to stay first. An exception in one case ends the whole
// call. Only the pulse case writes to the scratch folder.
std::vector<CaseReport> RunCases(const std::filesystem::path& scratchFolder) {
  return {UndampedFreeVibration(), DampedFreeVibration(), SteadySineGround(), TwoStoryNaturalPeriods(),
          TwoStoryPulse(scratchFolder)};
}

AccuracyStudy RunAccuracyStudy() {
  constexpr int kSteps = 400;
  AccuracyStudy study;
  study.tolerance = kClosedFormTolerance;
  // No damping, so the fitted period differs from the exact one through the time stepping alone.
  const ControlTexts base = MonoTexts({{"txtK", kOneSecondStiffness}, {"txtH", "0"}, {"txtFirstDis", "5"}});
  const double period = OneMassPeriod(base);
  study.parameters = "Undamped free vibration of the one-mass building of case 1 (" +
                     Typing(base, {{"txtK", "kN/cm"}, {"txtW", "kg"}, {"txtH", "%"}, {"txtFirstDis", "cm"}}) +
                     ", T = " + Significant(period) + " s), " + std::to_string(kSteps) +
                     " steps per run; with T = 1 s the typed `txtTs` in s is dt/T.";

  std::vector<std::string> steps = {"0.01"};
  // Adds 0.02 to 0.54 in steps of 0.02. Dividing the integer k by 50 avoids the rounding that
  // repeated addition of 0.02 would build up in the typed texts.
  for (int k = 1; k <= 27; ++k) steps.push_back(sway::FormatNumber(k / 50.0));
  // Closes in on the limit sqrt(12) / (2 pi) = 0.5513 from below; 0.551 still oscillates, so the
  // fit still finds a period.
  for (const char* nearLimit : {"0.545", "0.55", "0.551"}) steps.push_back(nearLimit);
  for (const std::string& step : steps) {
    // The duration grows with the step so that coarse and fine runs hold about the same number of
    // samples: 398 * 0.01 = 3.98 s for the finest. The fit takes its length from s.StepCount, not
    // from kSteps.
    const ControlTexts texts =
        WithChanges(base, {{"txtTs", step}, {"txtTl", sway::FormatNumber((kSteps - 2) * Typed(step))}});
    const monosway::AnalysisState s = RunMono(texts, ExcitationKind::InitialDisplacement);
    const RecurrenceFit fit = FitRecurrence(Computed(s.Dis, s.StepCount));
    const double ratio = Typed(step) / period;
    // Stores the period ratio measured from the run next to the closed form for the same step. The
    // fit counts in steps, so it is multiplied by the program's Ts before the division by the
    // exact period.
    study.points.push_back({step, ratio, fit.periodInSteps * s.Ts / period, MethodPeriodRatio(ratio)});
  }

  // Just above the limit the displacement alternates in sign and grows every step.
  const std::string step = "0.56";
  // Far fewer steps than in the stable runs, because the displacement grows by a factor of about
  // 1.23 per step at 0.56 and 60 steps already multiply it more than ten thousandfold.
  constexpr int kUnstableSteps = 60;
  const ControlTexts texts =
      WithChanges(base, {{"txtTs", step}, {"txtTl", sway::FormatNumber((kUnstableSteps - 2) * Typed(step))}});
  const monosway::AnalysisState s = RunMono(texts, ExcitationKind::InitialDisplacement);
  // A reference into study, so the assignments below fill the returned object directly.
  UnstableRun& u = study.unstable;
  u.typedStep = step;
  u.stepOverPeriod = Typed(step) / period;
  u.steps = s.StepCount;
  u.startDisplacement = s.Dis[0];
  u.peakDisplacement = s.DisPeak;
  // Early in the run a growing and a shrinking part are mixed. By the last two steps the shrinking
  // one has died out, so their ratio is the growth per step; fabs removes the alternating sign.
  // The run must hold at least two steps.
  u.measuredGrowth = std::fabs(s.Dis[s.StepCount - 1] / s.Dis[s.StepCount - 2]);
  u.closedFormGrowth = MethodGrowthPerStep(u.stepOverPeriod);
  return study;
}

}  // namespace verification
