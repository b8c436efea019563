/*
 * Builds the record for the response spectrum window from one of two sources: the ground
 * acceleration of a run, taken as it stands, or a wave file read anew with the chosen options.
 * Either way the record carries a name, a time step and the accelerations.
 */
#include "common/gui/ground_motion_sources.h"

#include <QFileInfo>
#include <QString>

#include "common/ground_record.h"
#include "common/gui/message_box.h"
#include "common/paths.h"
#include "common/run_checks.h"

namespace sway::gui {
namespace {

QString FileName(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName(); }

}  // namespace

SpectrumRecord RunSpectrumRecord(ExcitationKind kind, const std::string& wavePath, double timeStep,
                                 std::span<const double> cac) {
  QString source;
  switch (kind) {
    case ExcitationKind::SteadyAcceleration:
      source = QStringLiteral("定常波(加速度)");
      break;
    case ExcitationKind::SteadyDisplacement:
      source = QStringLiteral("定常波(変位)");
      break;
    // Any other kind is named by its wave file, without the folder.
    default:
      source = FileName(wavePath);
      break;
  }
  return {source, timeStep, {cac.begin(), cac.end()}};
}

std::optional<SpectrumRecord> ChosenWaveSpectrumRecord(QWidget* parent, const WaveSelection& selection) {
  if (selection.name.empty()) {
    ShowOutcome(parent, NoWaveChosen());
    return std::nullopt;
  }
  GroundRecord read = ReadGroundRecord(JoinPath(selection.folder, selection.name), selection.options);
  if (!read.ok()) {
    ShowOutcome(parent, Refusal(read.message));
    return std::nullopt;
  }
  // The samples are moved out, as read is not used again.
  return SpectrumRecord{FileName(selection.name), read.timeStep, std::move(read.accelerations)};
}

}  // namespace sway::gui
