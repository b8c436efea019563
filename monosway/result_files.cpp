#include <string>
#include <vector>

#include "common/paths.h"
#include "common/record.h"
#include "common/result_file.h"
#include "monosway/analysis.h"
#include "monosway/series.h"

namespace monosway {
namespace {

constexpr const char* kSaveTitle = "データの保存";
constexpr double kPercent = 100.0;

// Stiffness and mass as typed (kN/cm, kg), damping as a ratio, the period of the last computation.
std::string ParameterBytes(const AnalysisState& state, const Inputs& in) {
  std::string bytes;
  WriteRecord(bytes, {std::string("剛性(kN/cm)"), in.K});
  WriteRecord(bytes, {std::string("質量(kg)"), in.W});
  WriteRecord(bytes, {std::string("減衰定数"), in.H / kPercent});
  WriteRecord(bytes, {std::string("建物固有周期(s)"), state.NaturalPeriod});
  return bytes;
}

// Steps 0 to StepCount - 2, a column per series. A steady displacement run
// shows its input as the ground displacement Cac / w^2 (cm) with that run's own w.
std::string HistoryBytes(const AnalysisState& state) {
  const bool displacement = state.ComputedKind == ExcitationKind::SteadyDisplacement;
  const double omegaSquared = state.SteadyOmega * state.SteadyOmega;
  const std::size_t rows = state.StepCount > 1 ? static_cast<std::size_t>(state.StepCount - 1) : 0;

  std::string bytes;
  bytes.reserve(64 + rows * 96);
  std::vector<RecordItem> fields;
  for (const Series& series : kSeries)
    fields.emplace_back(std::string(series.input && displacement ? "入力変位(cm)" : series.heading));
  WriteRecord(bytes, fields);
  for (std::size_t i = 0; i < rows; ++i) {
    fields.clear();
    for (const Series& series : kSeries) {
      const double value = (state.*series.history)[i];
      fields.emplace_back(series.input && displacement ? value / omegaSquared : value);
    }
    WriteRecord(bytes, fields);
  }
  return bytes;
}

}  // namespace

Outcome WriteResultFiles(const AnalysisState& state, const Inputs& inputs, const std::string& saveBasePath) {
  if (saveBasePath.empty() || saveBasePath.back() == sway::kPathSeparator)
    return Outcome::Failure("保存先が選択されていません", kSaveTitle, MessageIcon::Information);

  return sway::SaveResultFiles(
      saveBasePath, [&] { return ParameterBytes(state, inputs); }, [&] { return HistoryBytes(state); },
      "ファイルの起動状態");
}

Outcome WriteResultFiles(const AnalysisState& state, const ControlTexts& texts, const std::string& saveBasePath) {
  return WriteResultFiles(state, ReadInputs(texts), saveBasePath);
}

}  // namespace monosway
