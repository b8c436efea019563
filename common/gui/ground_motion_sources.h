// The ground accelerations the main windows open the response spectrum window for.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/excitation.h"
#include "common/gui/peak_response_window.h"

class QWidget;

namespace sway::gui {

// A run's ground acceleration: cac over its steps (cm/s^2, step 0 first) at
// the run's time step (s), named by the wave file's name or by the steady
// wave's action.
SpectrumRecord RunSpectrumRecord(ExcitationKind kind, const std::string& wavePath, double timeStep,
                                 std::span<const double> cac);

// The wave chosen in the input wave dialog, read with the dialog's
// component, unit and scale. None, after a message box over parent saying
// why, when no wave is chosen or its file cannot be read.
std::optional<SpectrumRecord> ChosenWaveSpectrumRecord(QWidget* parent, const WaveSelection& selection);

}  // namespace sway::gui
