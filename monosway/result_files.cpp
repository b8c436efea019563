#include <string>
#include <vector>

#include "common/files/history_table.h"
#include "common/files/csv_line.h"
#include "monosway/analysis.h"
#include "monosway/series.h"

namespace monosway {

// Stiffness and mass as typed (kN/cm, kg), damping as a ratio, the period of the last computation.
std::string ParameterBytes(const AnalysisState& state, const Inputs& in) {
  std::string bytes;
  WriteCsvLine(bytes, {std::string("剛性(kN/cm)"), in.K});
  WriteCsvLine(bytes, {std::string("質量(kg)"), in.W});
  WriteCsvLine(bytes, {std::string("減衰定数"), in.H / sway::kPercent});
  WriteCsvLine(bytes, {std::string("建物固有周期(s)"), state.NaturalPeriod});
  return bytes;
}

// A steady displacement run shows its input as the ground displacement with that run's own w.
std::string HistoryBytes(const AnalysisState& state) {
  return sway::HistoryTableBytes(state, state.StepCount, kSeries);
}

}  // namespace monosway
