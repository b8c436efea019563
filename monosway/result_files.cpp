#include <string>

#include "common/paths.h"
#include "common/record.h"
#include "common/result_file.h"
#include "monosway/analysis.h"

namespace monosway {
namespace {

constexpr const char* kSaveTitle = "データの保存";
constexpr double kPercent = 100.0;

// Stiffness and mass as typed (kN/cm, kg), damping as a ratio, the period of the last computation.
std::string ParameterBytes(const AnalysisState& state, const ControlTexts& texts) {
  std::string bytes;
  WriteRecord(bytes, {std::string("剛性(kN/cm)"), TextNumber(texts, "txtK")});
  WriteRecord(bytes, {std::string("質量(kg)"), TextNumber(texts, "txtW")});
  WriteRecord(bytes, {std::string("減衰定数"), TextNumber(texts, "txtH") / kPercent});
  WriteRecord(bytes, {std::string("建物固有周期(s)"), state.NaturalPeriod});
  return bytes;
}

// Steps 0 to StepCount - 2. A steady displacement run shows its input as the
// ground displacement Cac / w^2 (cm) with that run's own w.
std::string HistoryBytes(const AnalysisState& state) {
  const bool displacement = state.ComputedKind == ExcitationKind::SteadyDisplacement;
  const double omegaSquared = state.SteadyOmega * state.SteadyOmega;
  const std::size_t rows = state.StepCount > 1 ? static_cast<std::size_t>(state.StepCount - 1) : 0;

  std::string bytes;
  bytes.reserve(64 + rows * 96);
  WriteRecord(bytes, {std::string("時刻(s)"), std::string(displacement ? "入力変位(cm)" : "入力加速度(cm/s2)"),
                      std::string("応答加速度(cm/s2)"), std::string("応答速度(cm/s)"), std::string("応答変位(cm)")});
  for (std::size_t i = 0; i < rows; ++i) {
    const double input = displacement ? state.Cac[i] / omegaSquared : state.Cac[i];
    WriteRecord(bytes, {state.Time[i], input, state.Acc[i], state.Vel[i], state.Dis[i]});
  }
  return bytes;
}

}  // namespace

Outcome WriteResultFiles(const AnalysisState& state, const ControlTexts& texts, const std::string& saveBasePath) {
  if (saveBasePath.empty() || saveBasePath.back() == sway::kPathSeparator)
    return Outcome::Failure("保存先が選択されていません", kSaveTitle, MessageIcon::Information);

  return sway::SaveResultFiles(
      saveBasePath, [&] { return ParameterBytes(state, texts); }, [&] { return HistoryBytes(state); },
      "ファイルの起動状態");
}

}  // namespace monosway
