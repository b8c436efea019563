#include "common/gui/peak_response_sources.h"

#include <QString>
#include <utility>

#include "common/records/ground_record.h"
#include "common/gui/controls.h"
#include "common/gui/message_box.h"
#include "common/files/paths.h"
#include "common/peak_response/peak_response_view.h"
#include "common/run/run_checks.h"

namespace sway::gui {
namespace {

// The record as the core names it and tells where it comes from.
SpectrumRecord RecordOf(SpectrumGround ground) {
  SpectrumRecord record;
  record.source = QString::fromStdString(ground.source);
  record.timeStep = ground.timeStep;
  record.groundAcceleration = std::move(ground.acceleration);
  record.origin = QString::fromStdString(ground.origin);
  record.originCause = std::move(ground.originCause);
  return record;
}

// A unit's name as the saved spectra write it: a file's own words, the same in every language and
// within CP932, as the headings write their units.
QString SavedUnitName(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::FromFile: return QStringLiteral("ファイルのとおり");
    case AccelerationUnit::Gal: return QStringLiteral("cm/s2(gal)");
    case AccelerationUnit::MetresPerSecondSquared: return QStringLiteral("m/s2");
    case AccelerationUnit::G: break;
  }
  return QStringLiteral("g");
}

// How a file was read: its component (by name where the file names them), its unit and the factor.
// The unit is written in the spectrum's file, so it is named in the file's words whatever the windows speak.
void DescribeReading(SpectrumRecord& record, const RecordOptions& options, const GroundRecord* read) {
  record.component = QString::number(options.component + 1);
  if (read && options.component < read->components.size())
    record.component += QStringLiteral(" (%1)").arg(QString::fromStdString(read->components[options.component]));
  AccelerationUnit unit = options.unit;
  if (unit == AccelerationUnit::FromFile && read && read->namedUnit) unit = *read->namedUnit;
  record.unit = SavedUnitName(unit);
  record.scale = options.scale;
}

}  // namespace

SpectrumRecord RunSpectrumRecord(ExcitationKind kind, const std::string& wavePath, const RecordOptions& options,
                                 double timeStep, std::span<const double> ground) {
  SpectrumSource source;
  source.ofRun = true;
  source.kind = kind;
  source.path = wavePath;
  source.options = options;
  source.timeStep = timeStep;
  source.ground.assign(ground.begin(), ground.end());
  SpectrumGround made;
  MakeSpectrumGround(source, made);  // a run's ground is always there
  SpectrumRecord record = RecordOf(std::move(made));
  if (kind != ExcitationKind::SteadyAcceleration && kind != ExcitationKind::SteadyDisplacement)
    DescribeReading(record, options, nullptr);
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
  SpectrumSource source;
  source.chosen = chosen;
  SpectrumGround made;
  if (const Outcome outcome = MakeSpectrumGround(source, made); !outcome) {
    ShowOutcome(parent, outcome);
    return std::nullopt;
  }
  SpectrumRecord record = RecordOf(std::move(made));
  DescribeReading(record, chosen->options, &chosen->record);
  return record;
}

}  // namespace sway::gui
