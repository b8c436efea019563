#include <stdexcept>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/paths.h"
#include "common/history_table.h"
#include "common/record.h"
#include "common/result_file.h"
#include "common/run_checks.h"
#include "duosway/analysis.h"
#include "duosway/series.h"

namespace duosway {
namespace {

// Stiffness and mass as typed (kN/cm, kg), damping as a ratio, taken from the
// boxes at saving time; the periods are those last computed.
std::string ParameterBytes(const AnalysisState& state, const Inputs& in) {
  std::string bytes;
  WriteRecord(bytes, {" ", "一層目", "二層目"});
  WriteRecord(bytes, {"剛性(kN/cm)", in.K1, in.K2});
  WriteRecord(bytes, {"質量(kg)", in.M1, in.M2});
  WriteRecord(bytes, {""});
  WriteRecord(bytes, {"1次モード減衰定数", in.H1 / sway::kPercent});
  WriteRecord(bytes, {"2次モード減衰定数", in.H2 / sway::kPercent});
  WriteRecord(bytes, {""});
  WriteRecord(bytes, {"一次固有周期(s)", state.NaturalPeriod1});
  WriteRecord(bytes, {"二次固有周期(s)", state.NaturalPeriod2});
  return bytes;
}

// The input column is the ground displacement exactly when the run that
// filled the histories was a steady displacement wave, with that run's w.
std::string TimeHistoryBytes(const AnalysisState& s) {
  return sway::HistoryTableBytes(s, s.StepCount, kSeries);
}

}  // namespace

Outcome WriteResultFiles(const AnalysisState& state, const Inputs& inputs, const std::string& saveBasePath) {
  return WriteResultFiles(state, inputs, saveBasePath, {});
}

Outcome WriteResultFiles(const AnalysisState& state, const Inputs& inputs, const std::string& saveBasePath,
                         const std::vector<sway::ComposedFile>& beside) {
  if (sway::NamesNoFile(saveBasePath))
    return Outcome::Failure("保存先が選択されていません。", "保存先未選択");

  return sway::SaveResultFiles(
      saveBasePath, [&] { return ParameterBytes(state, inputs); }, [&] { return TimeHistoryBytes(state); },
      "起動状態", beside);
}

}  // namespace duosway
