#include <stdexcept>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "common/files/history_table.h"
#include "common/files/csv_line.h"
#include "duosway/analysis.h"
#include "duosway/series.h"

namespace duosway {

// Stiffness and mass as typed (kN/cm, kg), damping as a ratio, taken from the
// boxes at saving time; the periods are those last computed.
std::string ParameterBytes(const AnalysisState& state, const Inputs& in) {
  std::string bytes;
  WriteCsvLine(bytes, {" ", "一層目", "二層目"});
  WriteCsvLine(bytes, {"剛性(kN/cm)", in.K1, in.K2});
  WriteCsvLine(bytes, {"質量(kg)", in.M1, in.M2});
  WriteCsvLine(bytes, {""});
  WriteCsvLine(bytes, {"1次モード減衰定数", in.H1 / sway::kPercent});
  WriteCsvLine(bytes, {"2次モード減衰定数", in.H2 / sway::kPercent});
  WriteCsvLine(bytes, {""});
  WriteCsvLine(bytes, {"一次固有周期(s)", state.NaturalPeriod1});
  WriteCsvLine(bytes, {"二次固有周期(s)", state.NaturalPeriod2});
  return bytes;
}

// The input column is the ground displacement exactly when the run that
// filled the histories was a steady displacement wave, with that run's w.
std::string HistoryBytes(const AnalysisState& s) {
  return sway::HistoryTableBytes(s, s.StepCount, kSeries);
}

}  // namespace duosway
