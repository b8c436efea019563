// What the response spectrum shows, without a window: the record it is of
// and how to choose another, the settings' checks, the curves of one
// quantity, the building's markers and the floors' estimates, all as values
// and Japanese texts a front end puts on its own controls.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/exact/exact_solutions.h"
#include "common/messages/outcome.h"
#include "common/run/session.h"

namespace sway {

struct OneMassBuilding {
  double period = 0;                       // undamped natural period 2 pi sqrt(m / k), s
  double damping = 0;                      // damping ratio
  std::optional<double> peakDisplacement;  // the last run's peak |relative displacement|, cm
};

struct TwoMassBuilding {
  TwoStory building;                                       // k1, k2 in kN/cm, m1, m2 in kN*s^2/cm, lower first
  std::array<double, 2> damping{};                         // each mode's damping ratio, first mode first
  std::optional<std::array<double, 2>> peakDisplacements;  // the last run's floor peaks, lower first, cm
};

// No building: the spectrum alone.
using SpectrumBuilding = std::variant<std::monostate, OneMassBuilding, TwoMassBuilding>;

enum class SpectrumQuantity { Displacement, PseudoVelocity, PseudoAcceleration, AbsoluteAcceleration };

// The ground a spectrum is of, with the building set on it.
struct SpectrumInputs {
  std::string source;                      // the wave file's name, or the action that made the motion
  double timeStep = 0;                     // s
  std::vector<double> groundAcceleration;  // cm/s^2
  double peakGround = 0;                   // |cm/s^2|
  std::string caption;                     // the record, its step, count and peak, then where it comes from
  SpectrumBuilding building;
  std::vector<std::string> dampingTexts;  // the damping boxes' texts (%) for this building: its own, then 5
};

// The inputs for a session's source and the typed building (the run's floor
// peaks set on it when the spectrum is of the run's ground); a failure, as
// the window's message box words it, when there is no record or it cannot be
// read or run.
Outcome MakeSpectrumInputs(const SpectrumSource& source, SpectrumBuilding building, SpectrumInputs& inputs);

// The settings as typed (a damping box left blank is skipped).
struct SpectrumSettingsTexts {
  std::string shortest = "0.02", longest = "5", count = "200";  // s, s, periods
  std::vector<std::string> dampings;                            // %
};

struct SpectrumCurveView {
  double damping = 0;          // ratio
  std::string legend;          // "h = 5 %"
  std::vector<double> values;  // per period, in the unit shown
};

struct SpectrumMarkerView {
  double period = 0, value = 0;  // s, the unit shown
  std::string label;             // T, T1, T2
};

struct SpectrumView {
  std::vector<std::string> errors;  // every reason the settings give nothing (then nothing else is filled)
  std::string status;               // said under the chart when the settings are wrong
  std::string title, valueAxis, unit;
  double accelerationUnit = 1.0;  // cm/s^2 per acceleration unit shown
  std::string accelerationUnitName;
  std::vector<double> periods;  // 0, then the grid
  std::vector<SpectrumCurveView> curves;
  std::string note;  // the periods computed on a finer step than the record's
  std::vector<SpectrumMarkerView> markers;
  std::vector<std::string> building;  // the readings at the natural periods, one a line
  // Two masses: each floor's SRSS and CQC estimates (cm), the run's peaks
  // and the differences, as the table's texts.
  bool floorTable = false;
  std::array<std::array<double, 2>, 2> estimates{};  // [srss, cqc][floor]
  std::array<std::array<std::string, 5>, 2> floorCells{};
};

// The table's column and row captions.
std::array<std::string, 5> FloorTableColumns();
std::array<std::string, 2> FloorTableRows();

// The spectra of inputs for these settings in quantity (g for an
// acceleration when gravity), computed on threadCount threads (0: per core).
SpectrumView ComputeSpectrumView(const SpectrumInputs& inputs, const SpectrumSettingsTexts& settings,
                                 SpectrumQuantity quantity, bool gravity, unsigned threadCount = 0);

}  // namespace sway
