// Prints one line per computation of both programs (every external action's
// histories, the exact solutions beside them, the periods, a response
// spectrum) with a hash of the bits of every number it gave. Two runs on
// different machines or C libraries must print the same lines.
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "common/records/ground_record.h"
#include "common/peak_response/peak_response.h"
#include "duosway/analysis.h"
#include "duosway/exact_response.h"
#include "duosway/series.h"
#include "monosway/analysis.h"
#include "monosway/exact_response.h"
#include "monosway/series.h"
#include "support/sample_records.h"

namespace {

// FNV-1a over the bits of the doubles.
class Digest {
 public:
  // Folds in the eight bytes of the value from the lowest up, taken by shifting rather than from
  // memory, so byte order does not matter. Equality is by bits: 0.0 and -0.0 give different
  // hashes.
  void Add(double v) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i, bits >>= 8) hash_ = (hash_ ^ (bits & 0xff)) * 0x100000001b3ULL;
    ++count_;
  }
  // Only the values enter the hash, not where one series ends and the next begins; the printed
  // count shows a change in the total length.
  void Add(std::span<const double> values) {
    for (double v : values) Add(v);
  }
  void Print(const std::string& what) const {
    std::printf("%-40s %8zu %016llx\n", what.c_str(), count_, static_cast<unsigned long long>(hash_));
  }

 private:
  // The 64-bit FNV-1a offset basis, which goes with the prime in Add; changing either changes
  // every printed hash.
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
  std::size_t count_ = 0;
};

// A view of the first steps values, valid only while the history lives. A negative count gives an
// empty view and one past the end is cut: 11 values give 9 for steps = 9, 11 for 20 and none for
// -1.
std::span<const double> Steps(const std::vector<double>& history, int steps) {
  return {history.data(), std::min(history.size(), static_cast<std::size_t>(steps < 0 ? 0 : steps))};
}

struct Action {
  const char* name;
  sway::ExcitationKind kind;
};
// The order here is the order of the printed lines, and the names are part of them, so output to
// be compared must come from the same table.
constexpr Action kActions[] = {
    {"initial-displacement", sway::ExcitationKind::InitialDisplacement},
    {"initial-velocity", sway::ExcitationKind::InitialVelocity},
    {"steady-acceleration", sway::ExcitationKind::SteadyAcceleration},
    {"steady-displacement", sway::ExcitationKind::SteadyDisplacement},
    {"earthquake", sway::ExcitationKind::EarthquakeWave},
};

// Start-up inputs, and a long run at odd periods and damping, where the steady
// sine takes many different arguments.
std::vector<std::pair<std::string, sway::ControlTexts>> InputSets(const sway::ControlTexts& startup,
                                                                  const sway::ControlTexts& longRun) {
  // Both sets start from the start-up texts; the loop then overwrites or adds entries in the
  // second alone, so controls that longRun leaves out keep their start-up text.
  std::vector<std::pair<std::string, sway::ControlTexts>> sets = {{"startup", startup}, {"long", startup}};
  for (const auto& [name, text] : longRun) sets[1].second[name] = text;
  return sets;
}

// Every run of one program for an input set: each action (each record for
// the earthquake) with its histories (fields) and the scalars it keeps, then
// the exact response beside it.
template <typename State, typename Histories, typename Scalars, typename ExactFields>
void RunDigests(const std::string& what, const sway::ControlTexts& texts, const std::vector<sway::WaveSelection>& waves,
                const Histories& fields, Scalars scalars, const ExactFields& exactFields) {
  for (const Action& action : kActions) {
    // Only the earthquake goes through all the records. The other actions run once but are still
    // handed waves[0], so waves must not be empty.
    for (std::size_t w = 0; w < (action.kind == sway::ExcitationKind::EarthquakeWave ? waves.size() : 1); ++w) {
      // A fresh state for each run, so that no result can depend on the run before it.
      State s;
      Digest run, exact;
      // The outcome is hashed as 1 or 0, so a failed run still prints its line. RunAnalysis and
      // ExactResponse are unqualified: the namespace of State picks the program's own.
      run.Add(static_cast<double>(RunAnalysis(s, texts, action.kind, waves[w]).ok));
      for (const auto field : fields) run.Add(Steps(s.*field, s.StepCount));
      for (double v : scalars(s)) run.Add(v);
      // The first record has no suffix and the second gets "-1", as in "monosway long
      // earthquake-1".
      const std::string name = what + " " + action.name + (w > 0 ? "-" + std::to_string(w) : "");
      run.Print(name);
      // Takes the state the run has just filled, so it must come after RunAnalysis; its histories
      // are cut to the same StepCount.
      const auto e = ExactResponse(s);
      for (const auto field : exactFields) exact.Add(Steps(e.*field, s.StepCount));
      exact.Print(name + " exact");
    }
  }
}

void MonoswayDigests(const std::vector<sway::WaveSelection>& waves) {
  using monosway::AnalysisState;
  using monosway::ExactHistories;
  const sway::ControlTexts longRun = {{"txtTl", "300"}, {"txtH", "3.7"}, {"txtOrgCycle", "0.37"},
                                      {"txtOrgCycleDis", "1.3"}, {"txtK", "123"}};
  for (const auto& [set, texts] : InputSets(monosway::StartupTexts(), longRun)) {
    AnalysisState periods;
    Digest period;
    // The call must come before the next line, which reads the period it leaves in the state.
    period.Add(static_cast<double>(monosway::ComputeNaturalPeriod(periods, texts).ok));
    period.Add(periods.NaturalPeriod);
    period.Print("monosway " + set + " period");
    // State is named explicitly because it appears in no parameter of RunDigests and cannot be
    // deduced.
    RunDigests<AnalysisState>(
        "monosway " + set, texts, waves, monosway::kHistoryFields,
        [](const AnalysisState& s) {
          return std::vector<double>{s.NaturalPeriod, s.SteadyOmega, s.C,       s.COverM,  s.KOverM,
                                     s.StepDenominator, s.CacPeak, s.AccPeak, s.VelPeak, s.DisPeak};
        },
        std::array{&ExactHistories::Acc, &ExactHistories::Vel, &ExactHistories::Dis});
  }
}

void DuoswayDigests(const std::vector<sway::WaveSelection>& waves) {
  using duosway::AnalysisState;
  using duosway::ExactHistories;
  // The keys must match this program's own control names, whose spelling differs from monosway's
  // (txtOrgCyCleDis); a key that matches none would be added as a new entry and leave the start-up
  // text in force.
  const sway::ControlTexts longRun = {{"txtTl", "300"}, {"txtH1", "3.7"}, {"txtH2", "1.3"}, {"txtOrgCycle", "0.37"},
                                      {"txtOrgCyCleDis", "1.3"}, {"txtK2", "123"}};
  for (const auto& [set, texts] : InputSets(duosway::StartupTexts(), longRun)) {
    AnalysisState periods;
    Digest period;
    period.Add(static_cast<double>(duosway::ComputeNaturalPeriods(periods, texts).ok));
    for (double v : {periods.NaturalPeriod1, periods.NaturalPeriod2, periods.DampedOmega1, periods.DampedOmega2})
      period.Add(v);
    period.Print("duosway " + set + " periods");
    RunDigests<AnalysisState>(
        "duosway " + set, texts, waves, duosway::kHistoryFields,
        [](const AnalysisState& s) {
          // The order counts: the same scalars listed differently give another hash.
          return std::vector<double>{s.DampedOmega1, s.DampedOmega2, s.NaturalPeriod1, s.NaturalPeriod2,
                                     s.RayleighA0,   s.RayleighA1,   s.SteadyOmega,    s.CacPeak,
                                     s.AccPeak,      s.VelPeak,      s.DisPeak};
        },
        std::array{&ExactHistories::Acc1, &ExactHistories::Vel1, &ExactHistories::Dis1, &ExactHistories::Acc2,
                   &ExactHistories::Vel2, &ExactHistories::Dis2});
  }
}

}  // namespace

int main() {
  // mkdtemp replaces the six X's in place, hence a writable string. The folder's name differs from
  // run to run but is never printed.
  std::string folder = (std::filesystem::temp_directory_path() / "sway-digest-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  // A short network record, and 200 s of a wandering record whose values are
  // decimal fractions (their reading needs no elementary function).
  if (!sway::testing::WriteKnetRecord(folder)) return 1;
  {
    // The inner block closes the file, and so flushes it, before anything reads it.
    std::ofstream file(folder + "/wave.csv", std::ios::binary);
    file << "0.01\n";
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
      // Unsigned arithmetic wraps modulo 2^32 by definition, so every machine writes the same
      // record.
      state = state * 1664525u + 1013904223u;
      // The top 12 bits give a whole part from -2048 to 2047, other bits a fraction from 0 to 99
      // without padding. The first state is 87628868: 83 - 2048 = -1965 and 342300 % 100 = 0,
      // written as "-1965.0".
      file << static_cast<int>(state >> 20) - 2048 << "." << (state >> 8) % 100 << "\n";
    }
  }
  const std::vector<sway::WaveSelection> waves = {{folder, "wave.csv"}, {folder, sway::testing::kKnetFileName}};
  // With two records, each input set prints one period line and twelve run lines: six runs, each
  // with its exact response. Two sets in two programs make 52 lines, and the spectra add three.
  MonoswayDigests(waves);
  DuoswayDigests(waves);

  const sway::GroundRecord record = sway::ReadGroundRecord(folder + "/wave.csv", {});
  const std::vector<double> periods = sway::LogPeriodGrid();
  for (double damping : {0.0, 0.05, 0.3}) {
    const sway::ResponseSpectrum spectrum =
        sway::ComputeResponseSpectrum(record.accelerations, record.timeStep, periods, damping, 1);
    Digest d;
    // The period grid is hashed too, so a difference in the grid itself also shows in the spectrum
    // lines.
    d.Add(periods);
    for (const auto* v : {&spectrum.displacement, &spectrum.pseudoVelocity, &spectrum.pseudoAcceleration,
                          &spectrum.absoluteAcceleration})
      d.Add(*v);
    d.Print("spectrum h=" + std::to_string(damping));
  }
  std::filesystem::remove_all(folder);
  return 0;
}
