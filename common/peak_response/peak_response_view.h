// What the response spectrum shows, without a window: the record it is of
// and how to choose another, the settings' checks, the curves of one
// quantity, the building's markers and the floors' estimates, all as values
// and texts a front end puts on its own controls, in the language named (the
// current one when none is). The desktop window and the browser's panel both
// take every text and rule from here. What a file holds (the record's name
// in the spectrum's CSV) never follows the language.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/exact/exact_solutions.h"
#include "common/messages/outcome.h"
#include "common/peak_response/peak_response.h"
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

// Where the run's floor peaks (cm, lower first) go on the building; none when too few.
void TakeFloorPeaks(OneMassBuilding& building, const std::vector<double>& peaks);
void TakeFloorPeaks(TwoMassBuilding& building, const std::vector<double>& peaks);

enum class SpectrumQuantity { Displacement, PseudoVelocity, PseudoAcceleration, AbsoluteAcceleration };

// A quantity's tab, chart title, symbol and unit (before g), and whether it is an acceleration.
struct SpectrumQuantityNames {
  const char *tab, *title, *symbol, *unit;
  bool acceleration;
};
const SpectrumQuantityNames& NamesOf(SpectrumQuantity quantity);
const SpectrumQuantityNames& NamesOf(SpectrumQuantity quantity, Language language);

// The ground acceleration a spectrum is taken of, before a building is set on it.
struct SpectrumGround {
  std::string source;        // the wave file's name, or the action that made the motion (as a file names it)
  double timeStep = 0;       // s
  std::vector<double> acceleration;  // cm/s^2, one per step from t = 0
  std::string origin;        // what the motion is and how to show another (may be empty)
  Message originCause{};     // the same as keys, to say again in another language (empty: origin as it is)
};

// The ground of a session's source; a failure, as the message box words it,
// when there is no record or it cannot be read or run.
Outcome MakeSpectrumGround(const SpectrumSource& source, SpectrumGround& ground);
Outcome MakeSpectrumGround(const SpectrumSource& source, SpectrumGround& ground, Language language);

// The record's name as a caption shows it: a steady wave's action in the language, a file's name as it is.
std::string SpectrumSourceShown(const std::string& source, Language language = CurrentLanguage());

// A building's natural period and damping, where the spectrum is read for it.
struct SpectrumMarker {
  double period = 0;   // s
  double damping = 0;  // ratio
  std::string label;   // T, T1, T2
};

// The ground a spectrum is of, with the building set on it.
struct SpectrumInputs {
  std::string source;                      // the wave file's name, or the action that made the motion
  double timeStep = 0;                     // s
  std::vector<double> groundAcceleration;  // cm/s^2
  double peakGround = 0;                   // |cm/s^2|
  std::string caption;                     // the record, its step, count and peak, then where it comes from
  SpectrumBuilding building;
  std::vector<std::string> dampingTexts;  // the damping boxes' texts (%) for this building: its own, then 5
  std::array<Mode, 2> modes{};            // two masses
  std::vector<SpectrumMarker> markers;    // empty when the building has no natural period to show
};

SpectrumInputs MakeSpectrumInputs(SpectrumGround ground, SpectrumBuilding building);
SpectrumInputs MakeSpectrumInputs(SpectrumGround ground, SpectrumBuilding building, Language language);

// The inputs for a session's source and the typed building (the run's floor
// peaks set on it when the spectrum is of the run's ground); a failure as
// MakeSpectrumGround's.
Outcome MakeSpectrumInputs(const SpectrumSource& source, SpectrumBuilding building, SpectrumInputs& inputs);
Outcome MakeSpectrumInputs(const SpectrumSource& source, SpectrumBuilding building, SpectrumInputs& inputs,
                           Language language);

inline constexpr int kSpectrumDampingBoxes = 5;  // the damping boxes: the curves drawn at once at the most

// The settings as typed (a damping box left blank is skipped).
struct SpectrumSettingsTexts {
  std::string shortest = "0.02", longest = "5", count = "200";  // s, s, periods
  std::vector<std::string> dampings;                            // %
};

// The settings read: every reason they give nothing, else the grid and the dampings.
struct SpectrumSettings {
  std::vector<std::string> errors;
  std::string status;            // said under the chart when the settings are wrong
  std::vector<double> periods;   // 0, then the grid
  std::vector<double> dampings;  // ratios, each once, in the boxes' order
};

SpectrumSettings ReadSpectrumSettings(const SpectrumInputs& inputs, const SpectrumSettingsTexts& texts);
SpectrumSettings ReadSpectrumSettings(const SpectrumInputs& inputs, const SpectrumSettingsTexts& texts,
                                      Language language);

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
  std::string title, symbol, valueAxis, unit;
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
std::array<std::string, 5> FloorTableColumns(Language language);
std::array<std::string, 2> FloorTableRows(Language language);

// What spectra already computed show in quantity (g for an acceleration when
// gravity): curves, one per damping over periods, and markers, one spectrum
// at each of the inputs' markers (the readings wait for all of them).
SpectrumView ShowSpectra(const SpectrumInputs& inputs, const std::vector<double>& periods,
                         const std::vector<std::pair<double, ResponseSpectrum>>& curves,
                         const std::vector<ResponseSpectrum>& markers, SpectrumQuantity quantity, bool gravity);
SpectrumView ShowSpectra(const SpectrumInputs& inputs, const std::vector<double>& periods,
                         const std::vector<std::pair<double, ResponseSpectrum>>& curves,
                         const std::vector<ResponseSpectrum>& markers, SpectrumQuantity quantity, bool gravity,
                         Language language);

// The spectra of inputs for these settings in quantity (g for an
// acceleration when gravity), computed on threadCount threads (0: per core).
SpectrumView ComputeSpectrumView(const SpectrumInputs& inputs, const SpectrumSettingsTexts& settings,
                                 SpectrumQuantity quantity, bool gravity, unsigned threadCount = 0);
SpectrumView ComputeSpectrumView(const SpectrumInputs& inputs, const SpectrumSettingsTexts& settings,
                                 SpectrumQuantity quantity, bool gravity, unsigned threadCount, Language language);

}  // namespace sway
