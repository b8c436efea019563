// The ground accelerations the main windows open the response spectrum window for.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/run/excitation.h"
#include "common/gui/peak_response_window.h"

class QWidget;

namespace sway::gui {

// A run's ground acceleration: ground over the run's steps (cm/s^2) that
// carry the motion, at the run's time step (s), named by the wave file's name
// and read with options, or by the steady wave's action.
SpectrumRecord RunSpectrumRecord(ExcitationKind kind, const std::string& wavePath, const RecordOptions& options,
                                 double timeStep, std::span<const double> ground);

// The wave chosen in the input wave dialog, read with the dialog's
// component, unit and scale, and held to what a run holds as the dialog's
// cut-to-fit box says. None, after a message box over parent saying why and
// how to choose one, when no wave is chosen or its file cannot be read or run.
std::optional<SpectrumRecord> ChosenWaveSpectrumRecord(QWidget* parent, const WaveSelection& selection);
// The same for a record already read and held to what a run holds (null: none chosen).
std::optional<SpectrumRecord> ChosenWaveSpectrumRecord(QWidget* parent, const ChosenRecord* chosen);

}  // namespace sway::gui
