#include <stdexcept>
#include <string>

#include "common/numbers.h"
#include "common/paths.h"
#include "common/record.h"
#include "common/result_file.h"
#include "duosway/analysis.h"

namespace duosway {
namespace {

// Stiffness and mass as typed (kN/cm, kg), damping as a ratio, taken from the
// boxes at saving time; the periods are those last computed.
std::string ParameterBytes(const AnalysisState& state, const ControlTexts& texts) {
  std::string bytes;
  WriteRecord(bytes, {" ", "一層目", "二層目"});
  WriteRecord(bytes, {"剛性(kN/cm)", sway::TextNumber(texts, "txtK1"), sway::TextNumber(texts, "txtK2")});
  WriteRecord(bytes, {"質量(kg)", sway::TextNumber(texts, "txtM1"), sway::TextNumber(texts, "txtM2")});
  WriteRecord(bytes, {""});
  WriteRecord(bytes, {"1次モード減衰定数", sway::TextNumber(texts, "txtH1") / 100.0});
  WriteRecord(bytes, {"2次モード減衰定数", sway::TextNumber(texts, "txtH2") / 100.0});
  WriteRecord(bytes, {""});
  WriteRecord(bytes, {"一次固有周期(s)", state.NaturalPeriod1});
  WriteRecord(bytes, {"二次固有周期(s)", state.NaturalPeriod2});
  return bytes;
}

// Steps 0 to StepCount - 2; the input column is the ground displacement
// Cac / w^2 (cm) exactly when the run that filled the histories was a steady
// displacement wave, with that run's w.
std::string TimeHistoryBytes(const AnalysisState& s) {
  const bool displacement = s.ComputedKind == ExcitationKind::SteadyDisplacement;
  std::string bytes;
  WriteRecord(bytes, {"時刻(s)", displacement ? "入力変位(cm)" : "入力加速度(cm/s2)", "応答加速度(下層)(cm/s2)",
                      "応答速度(下層)(cm/s)", "応答変位(下層)(cm)", "応答加速度(上層)(cm/s2)",
                      "応答速度(上層)(cm/s)", "応答変位(上層)(cm)"});
  const double omegaSquared = s.SteadyOmega * s.SteadyOmega;  // 1/s^2
  for (std::size_t i = 0; i + 2 <= static_cast<std::size_t>(s.StepCount > 0 ? s.StepCount : 0); ++i) {
    const double input = displacement ? s.Cac.at(i) / omegaSquared : s.Cac.at(i);
    WriteRecord(bytes, {s.Time.at(i), input, s.Acc1.at(i), s.Vel1.at(i), s.Dis1.at(i), s.Acc2.at(i),
                        s.Vel2.at(i), s.Dis2.at(i)});
  }
  return bytes;
}

}  // namespace

Outcome WriteResultFiles(const AnalysisState& state, const ControlTexts& texts, const std::string& saveBasePath) {
  if (saveBasePath.empty() || saveBasePath.back() == sway::kPathSeparator)
    return Outcome::Failure("保存先が選択されていません。", "保存先未選択");

  return sway::SaveResultFiles(
      saveBasePath, [&] { return ParameterBytes(state, texts); }, [&] { return TimeHistoryBytes(state); }, "起動状態");
}

}  // namespace duosway
