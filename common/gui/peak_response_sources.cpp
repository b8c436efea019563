#include "common/gui/peak_response_sources.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include "common/records/ground_record.h"
#include "common/gui/controls.h"
#include "common/gui/message_box.h"
#include "common/files/paths.h"
#include "common/run/run_checks.h"

namespace sway::gui {
namespace {

QString FileName(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName(); }

QString ChooseAnother() {
  return QCoreApplication::translate(
      "ResponseSpectrumSources",
      "ほかの地震波の応答スペクトルは、「地震波選択」で選んでから、ツールメニューの「応答スペクトル」を"
      "開き直すと表示します。");
}

// How a file was read: its component (by name where the file names them), its unit and the factor.
void DescribeReading(SpectrumRecord& record, const RecordOptions& options, const GroundRecord* read) {
  record.component = QString::number(options.component + 1);
  if (read && options.component < read->components.size())
    record.component += QStringLiteral(" (%1)").arg(QString::fromStdString(read->components[options.component]));
  if (options.unit != AccelerationUnit::FromFile) {
    record.unit = QString::fromStdString(UnitName(options.unit));
  } else if (read && read->namedUnit) {
    record.unit = QString::fromStdString(UnitName(*read->namedUnit));
  } else {
    record.unit = QCoreApplication::translate("ResponseSpectrumSources", "ファイルのとおり");
  }
  record.scale = options.scale;
}

}  // namespace

SpectrumRecord RunSpectrumRecord(ExcitationKind kind, const std::string& wavePath, const RecordOptions& options,
                                 double timeStep, std::span<const double> ground) {
  SpectrumRecord record;
  record.timeStep = timeStep;
  record.groundAcceleration.assign(ground.begin(), ground.end());
  record.origin = QCoreApplication::translate("ResponseSpectrumSources", "前回の解析の地動加速度です。") + ChooseAnother();
  switch (kind) {
    case ExcitationKind::SteadyAcceleration:
      record.source = QCoreApplication::translate("ResponseSpectrumSources", "定常波(加速度)");
      break;
    case ExcitationKind::SteadyDisplacement:
      record.source = QCoreApplication::translate("ResponseSpectrumSources", "定常波(変位)");
      break;
    default:
      record.source = FileName(wavePath);
      DescribeReading(record, options, nullptr);
      break;
  }
  return record;
}

std::optional<SpectrumRecord> ChosenWaveSpectrumRecord(QWidget* parent, const WaveSelection& selection) {
  if (selection.name.empty()) return ChosenWaveSpectrumRecord(parent, nullptr);
  ChosenRecord chosen{ReadGroundRecord(JoinPath(selection.folder, selection.name), selection.options),
                      selection.options, selection.cutToFit};
  // What a run would take of it: a record longer than a run holds is refused or cut, as the box says.
  FitRecordToRuns(chosen.record, chosen.cutToFit);
  return ChosenWaveSpectrumRecord(parent, &chosen);
}

std::optional<SpectrumRecord> ChosenWaveSpectrumRecord(QWidget* parent, const ChosenRecord* chosen) {
  if (!chosen) {
    const QString howTo = QCoreApplication::translate(
        "ResponseSpectrumSources",
        "\n応答スペクトルを表示するには、「地震波選択」で地震波ファイルを選ぶか、地震波か定常波で解析を行って下さい。");
    ShowOutcome(parent, Outcome::Failure(MessageText(MessageKey::NoWaveChosen) + howTo.toStdString(),
                                         QCoreApplication::translate("ResponseSpectrumSources", "応答スペクトル").toStdString(),
                                         MessageIcon::Information));
    return std::nullopt;
  }
  const GroundRecord& read = chosen->record;
  if (!read.ok()) {
    ShowOutcome(parent, Refusal(read.cause));
    return std::nullopt;
  }
  SpectrumRecord record;
  record.source = FileName(read.path);
  record.timeStep = read.timeStep;
  record.groundAcceleration = read.accelerations;
  DescribeReading(record, chosen->options, &read);
  record.origin = QCoreApplication::translate("ResponseSpectrumSources", "「地震波選択」で選んだ地震波です。") + ChooseAnother();
  for (const std::string& warning : read.warnings) record.origin += QLatin1Char('\n') + QString::fromStdString(warning);
  return record;
}

}  // namespace sway::gui
