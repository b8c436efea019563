/*
 * Turns a ground motion and a building into the texts, curves and table cells that present its
 * response spectra. Data passes through three stages: the ground is taken from a finished run or a
 * chosen record, joined with the building into inputs that carry caption, damping suggestions and
 * period markers, and then shown together with computed spectra. The typed settings are checked
 * before anything is computed, and wrong ones end in a view holding only errors and a status. The
 * marker list ties the stages together: its order is the order of the modes and of the
 * single-period spectra read beside it. Functions without a language argument pass on the current
 * one.
 */
#include "common/peak_response/peak_response_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <type_traits>

#include "common/peak_response/peak_response.h"
#include "common/records/ground_record.h"
#include "common/run/run_checks.h"
#include "common/text/decimal_chars.h"
#include "common/text/numbers.h"

namespace sway {
namespace {

constexpr double kShortestAllowed = 0.005, kLongestAllowed = 50.0;  // s
// Counts the logarithmic grid alone: ReadSpectrumSettings puts T = 0 in front of it, so a curve
// has up to 1001 values.
constexpr int kMostPeriods = 1000;

// The catalog's text of key in language, with its arguments.
std::string Said(Language language, MessageKey key, std::vector<Message> arguments = {}) {
  return MessageText(Message{key, std::move(arguments)}, language);
}

// A failure's message and title said again in language from its keys.
Outcome SaidIn(Language language, Outcome outcome) {
  outcome.message = MessageText(outcome, language);
  outcome.title = TitleText(outcome, language);
  return outcome;
}

// "%1" and "%2" of a text replaced.
std::string Filled(std::string text, const std::vector<std::string>& values) {
  // Runs from the highest mark down, because "%1" is also the beginning of "%10" and would
  // otherwise eat into it. The search resumes behind the inserted value, so a value that contains
  // its own mark cannot loop forever.
  for (std::size_t i = values.size(); i-- > 0;) {
    std::string mark(1, '%');
    mark.append(std::to_string(i + 1));
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

// A value to show: four significant digits, written as every number of the programs is.
std::string Shown(double value) {
  // Infinity and NaN have no digits to round and are shown as a dash.
  if (!std::isfinite(value)) return "—";
  char text[32];
  // Three digits after the point in scientific form make four significant ones. Reading them back
  // gives the rounded number, which FormatNumber then writes: 12.3456 becomes 1.235e+01 and is
  // shown from 12.35.
  const auto written = DecimalChars(text, text + sizeof text, value, std::chars_format::scientific, 3);
  double rounded = value;
  // Only the digits behind a minus sign are read back, so the sign is put on again afterwards. If
  // the writing failed, the unrounded value is kept.
  if (written.ec == std::errc{}) DecimalValue(text[0] == '-' ? text + 1 : text, written.ptr, rounded);
  if (text[0] == '-') rounded = -rounded;
  return FormatNumber(rounded);
}

// Rounds to two decimals of a per cent: 0.01234 gives 123.4, then 123, then 1.23.
std::string Percent(double ratio) { return FormatNumber(std::round(ratio * 1e4) / 100.0 + 0.0); }  // + 0: never "-0"

// (estimate - actual) / actual in per cent, two decimals.
std::string Difference(double estimate, double actual) {
  // A ratio needs a nonzero actual value. NaN passes the first test but fails the second, so it
  // ends as a dash too.
  if (!(actual != 0.0) || !std::isfinite(estimate / actual)) return "—";
  // Positive where the estimate exceeds a positive actual value. An estimate of 10.5 against 12
  // gives 0.875 - 1 = -0.125, rounded as -1250 and shown from -12.5.
  return FormatNumber(std::round((estimate / actual - 1.0) * 1e4) / 100.0 + 0.0);
}

// Nothing but white space (as a box's text is trimmed): ASCII's, the
// no-break and ideographic spaces and the other spaces and line breaks of
// Unicode. A box left blank.
bool Blank(std::string_view text) {
  // Decodes one UTF-8 character per pass and stops at the first that is no space. An empty text
  // never enters the loop and counts as blank.
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The first byte tells the length of the sequence. The values from 0x80 to 0xc1, which cannot
    // start a valid one, are turned away on the next line together with sequences cut off by the
    // end of the text.
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
    if ((byte >= 0x80 && byte < 0xc2) || i + length > text.size()) return false;  // not UTF-8: no space
    // The mask keeps the payload bits of the first byte: 0x1f, 0x0f or 0x07 for two, three or four
    // bytes. Each following byte adds six bits, so E3 80 80 gives 3, then 0xc0, then 0x3000, the
    // ideographic space.
    char32_t c = length == 1 ? byte : byte & (0x3f >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      c = (c << 6) | (next & 0x3f);
    }
    const bool space = c == 0x20 || (c >= 0x09 && c <= 0x0d) || c == 0x85 || c == 0xa0 || c == 0x1680 ||
                       (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
                       c == 0x3000;
    if (!space) return false;
    i += length;
  }
  return true;
}

// The name after the last folder separator, as the desktop's file dialogs split paths.
std::string FileName(const std::string& path) {
#ifdef _WIN32
  const std::size_t slash = path.find_last_of("/\\");
#else
  // Elsewhere a backslash is an ordinary character of a file name and must not split it.
  const std::size_t slash = path.find_last_of('/');
#endif
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The steady waves' names as the spectrum's file gives its record: the same in every language.
const char* const kSteadyAccelerationSource = "定常波(加速度)";
const char* const kSteadyDisplacementSource = "定常波(変位)";

// A catalog text as the NUL-terminated literal it is.
const char* Literal(MessageKey key, Language language) { return CatalogText(key, language).data(); }

// NamesOf indexes this array by the numeric value of SpectrumQuantity, so the entries must stay in
// the order of that enumeration. The closing flag marks the accelerations, the quantities
// ShowSpectra may convert to g.
std::array<SpectrumQuantityNames, 4> QuantitiesIn(Language language) {
  using K = MessageKey;
  return {{
      {Literal(K::SpectrumDisplacementTab, language), Literal(K::SpectrumDisplacementTitle, language), "Sd", "cm",
       false},
      {Literal(K::SpectrumPseudoVelocityTab, language), Literal(K::SpectrumPseudoVelocityTitle, language), "pSv",
       "cm/s", false},
      {Literal(K::SpectrumPseudoAccelerationTab, language), Literal(K::SpectrumPseudoAccelerationTitle, language),
       "pSa", "cm/s2", true},
      {Literal(K::SpectrumAbsoluteAccelerationTab, language),
       Literal(K::SpectrumAbsoluteAccelerationTitle, language), "Sa", "cm/s2", true},
  }};
}

// Both tables are built once, on the first call, and live until the program ends, so the
// references NamesOf hands out stay valid. A language other than English gets the Japanese table.
const std::array<SpectrumQuantityNames, 4>& Quantities(Language language) {
  static const std::array<SpectrumQuantityNames, 4> japanese = QuantitiesIn(Language::Japanese);
  static const std::array<SpectrumQuantityNames, 4> english = QuantitiesIn(Language::English);
  return language == Language::English ? english : japanese;
}

const std::vector<double>& Values(const ResponseSpectrum& s, SpectrumQuantity q) {
  switch (q) {
    case SpectrumQuantity::Displacement:
      return s.displacement;
    case SpectrumQuantity::PseudoVelocity:
      return s.pseudoVelocity;
    case SpectrumQuantity::PseudoAcceleration:
      return s.pseudoAcceleration;
    case SpectrumQuantity::AbsoluteAcceleration:
      // Leaves the switch for the return below it, which also serves a value outside the
      // enumeration, so every path returns a vector.
      break;
  }
  return s.absoluteAcceleration;
}

// Fills the markers from inputs.building, which must be set before the call. A building without a
// usable period and damping gets no marker, and ShowSpectra takes the missing marker as its sign
// to report the building as invalid.
void SetMarkers(SpectrumInputs& inputs) {
  if (const auto* one = std::get_if<OneMassBuilding>(&inputs.building)) {
    if (one->period > 0.0 && std::isfinite(one->period) && one->damping >= 0.0 && one->damping < 1.0)
      inputs.markers.push_back({one->period, one->damping, "T"});
  } else if (const auto* two = std::get_if<TwoMassBuilding>(&inputs.building)) {
    inputs.modes = TwoStoryModes(two->building);
    for (int n = 0; n < 2; ++n) {
      // T = 2 pi / w, so an omegaSquared of 100 gives 0.628 s. Zero leads to infinity and a
      // negative value to NaN, and the next test drops both.
      const double period = 2.0 * std::numbers::pi / std::sqrt(inputs.modes[n].omegaSquared);
      if (period > 0.0 && std::isfinite(period) && two->damping[n] >= 0.0 && two->damping[n] < 1.0)
        inputs.markers.push_back({period, two->damping[n], "T" + std::to_string(n + 1)});
    }
    // Both modes or neither: the floor estimate combines the two, and a single marker left over
    // could be taken for the wrong mode by its index.
    if (inputs.markers.size() < 2) inputs.markers.clear();
  }
}

}  // namespace

// An empty list leaves the peak as it was; if unset, the view asks for a run instead of comparing.
void TakeFloorPeaks(OneMassBuilding& building, const std::vector<double>& peaks) {
  if (!peaks.empty()) building.peakDisplacement = peaks[0];
}
void TakeFloorPeaks(TwoMassBuilding& building, const std::vector<double>& peaks) {
  // Both floors are needed for the comparison, so a shorter list changes nothing.
  if (peaks.size() >= 2) building.peakDisplacements = std::array<double, 2>{peaks[0], peaks[1]};
}

const SpectrumQuantityNames& NamesOf(SpectrumQuantity quantity) { return NamesOf(quantity, CurrentLanguage()); }
const SpectrumQuantityNames& NamesOf(SpectrumQuantity quantity, Language language) {
  // The clamp keeps a value outside the enumeration from indexing past the four entries.
  return Quantities(language)[static_cast<std::size_t>(std::clamp(static_cast<int>(quantity), 0, 3))];
}

// The steady waves are stored under one fixed name whatever the language, and only here become the
// words to display. Any other source, such as a file name, is returned unchanged.
std::string SpectrumSourceShown(const std::string& source, Language language) {
  if (source == kSteadyAccelerationSource) return Said(language, MessageKey::SpectrumSteadyAcceleration);
  if (source == kSteadyDisplacementSource) return Said(language, MessageKey::SpectrumSteadyDisplacement);
  return source;
}

Outcome MakeSpectrumGround(const SpectrumSource& source, SpectrumGround& ground) {
  return MakeSpectrumGround(source, ground, CurrentLanguage());
}
// Takes the ground from the run if source.ofRun is set, otherwise from the chosen record. The
// result is built in a local and moved out at the end, so a failure leaves the caller's ground
// untouched.
Outcome MakeSpectrumGround(const SpectrumSource& source, SpectrumGround& ground, Language language) {
  using K = MessageKey;
  SpectrumGround made;
  std::vector<Message> origin;
  if (source.ofRun) {
    made.timeStep = source.timeStep;
    made.acceleration = source.ground;
    origin = {K::SpectrumOfRun, K::SpectrumChooseAnother};
    switch (source.kind) {
      case ExcitationKind::SteadyAcceleration:
        made.source = kSteadyAccelerationSource;
        break;
      case ExcitationKind::SteadyDisplacement:
        made.source = kSteadyDisplacementSource;
        break;
      default:
        made.source = FileName(source.path);
        break;
    }
  } else {
    // Having chosen no record yet is answered with an information icon rather than as an error in
    // a file.
    if (!source.chosen)
      return SaidIn(language, Outcome::Failure(Message{K::SpectrumNeedsRecord, {K::NoWaveChosen}}, K::SpectrumTitle,
                                               MessageIcon::Information));
    const GroundRecord& read = source.chosen->record;
    if (!read.ok()) return SaidIn(language, Refusal(read.cause));
    made.source = FileName(read.path);
    made.timeStep = read.timeStep;
    made.acceleration = read.accelerations;
    origin = {K::SpectrumOfChosen, K::SpectrumChooseAnother};
    // A warning said again from its keys where the record kept them, else as it was read.
    for (std::size_t i = 0; i < read.warnings.size(); ++i) {
      origin.emplace_back("\n");
      origin.push_back(i < read.warningCauses.size() ? read.warningCauses[i] : Message(read.warnings[i]));
    }
  }
  // The cause is stored beside the finished text so that MakeSpectrumInputs can say the same
  // origin in another language later.
  made.originCause = Joined(std::move(origin));
  made.origin = MessageText(made.originCause, language);
  ground = std::move(made);
  return Outcome::Success();
}

SpectrumInputs MakeSpectrumInputs(SpectrumGround ground, SpectrumBuilding building) {
  return MakeSpectrumInputs(std::move(ground), std::move(building), CurrentLanguage());
}
// Builds everything that does not depend on the typed settings. The order matters: the dampings
// are read from the building before it is moved into the result, and the markers are set from the
// moved one.
SpectrumInputs MakeSpectrumInputs(SpectrumGround ground, SpectrumBuilding building, Language language) {
  SpectrumInputs made;
  made.source = std::move(ground.source);
  made.timeStep = ground.timeStep;
  made.groundAcceleration = std::move(ground.acceleration);
  // The caption gives the peak as a magnitude, whichever direction it had.
  made.peakGround = std::fabs(PeakAcceleration(made.groundAcceleration).value);
  made.caption = Said(language, MessageKey::SpectrumCaption,
                      {SpectrumSourceShown(made.source, language), FormatNumber(made.timeStep),
                       std::to_string(made.groundAcceleration.size()), Shown(made.peakGround),
                       Shown(made.peakGround / kGalPerG)});
  // A cause that is Verbatim with no text says nothing, so the ready-made origin text is used in
  // its place. Only the source and the samples have been moved out of ground by now, so both are
  // still intact.
  const bool told = ground.originCause.key != MessageKey::Verbatim || !ground.originCause.text.empty();
  const std::string origin = told ? MessageText(ground.originCause, language) : ground.origin;
  if (!origin.empty()) made.caption += "\n" + origin;
  std::vector<double> dampings;
  if (const auto* one = std::get_if<OneMassBuilding>(&building)) dampings.push_back(one->damping);
  if (const auto* two = std::get_if<TwoMassBuilding>(&building)) dampings.push_back(two->damping[0]);
  // Five per cent is suggested for every building, after the building's own damping or, with two
  // masses, that of its first mode.
  dampings.push_back(0.05);
  for (const double h : dampings) {
    // Duplicates are found by the text shown, not by the number, so a building with h = 0.05 leads
    // to one suggestion instead of two equal ones.
    const std::string text = FormatNumber(h * 100.0);
    if (h >= 0.0 && h < 1.0 && std::find(made.dampingTexts.begin(), made.dampingTexts.end(), text) ==
                                   made.dampingTexts.end())
      made.dampingTexts.push_back(text);
  }
  made.building = std::move(building);
  SetMarkers(made);
  return made;
}

Outcome MakeSpectrumInputs(const SpectrumSource& source, SpectrumBuilding building, SpectrumInputs& inputs) {
  return MakeSpectrumInputs(source, std::move(building), inputs, CurrentLanguage());
}
// Checks the ground first and returns its failure before inputs is touched.
Outcome MakeSpectrumInputs(const SpectrumSource& source, SpectrumBuilding building, SpectrumInputs& inputs,
                           Language language) {
  SpectrumGround ground;
  if (Outcome made = MakeSpectrumGround(source, ground, language); !made) return made;
  // Only a run brings floor peaks that belong to this same ground motion. With a chosen record the
  // building keeps the peaks it came with, and a building left as monostate has none to take.
  if (source.ofRun) std::visit([&](auto& b) {
      if constexpr (!std::is_same_v<std::decay_t<decltype(b)>, std::monostate>) TakeFloorPeaks(b, source.floorPeaks);
    }, building);
  inputs = MakeSpectrumInputs(std::move(ground), std::move(building), language);
  return Outcome::Success();
}

std::array<std::string, 5> FloorTableColumns() { return FloorTableColumns(CurrentLanguage()); }
std::array<std::string, 2> FloorTableRows() { return FloorTableRows(CurrentLanguage()); }
// The columns must stay in the order in which ShowSpectra fills each row of floorCells.
std::array<std::string, 5> FloorTableColumns(Language language) {
  using K = MessageKey;
  return {"SRSS (cm)", "CQC (cm)", Said(language, K::SpectrumColumnAnalysis),
          Said(language, K::SpectrumColumnSrssDifference), Said(language, K::SpectrumColumnCqcDifference)};
}
std::array<std::string, 2> FloorTableRows(Language language) {
  return {Said(language, MessageKey::SpectrumFirstStory), Said(language, MessageKey::SpectrumSecondStory)};
}

SpectrumSettings ReadSpectrumSettings(const SpectrumInputs& inputs, const SpectrumSettingsTexts& texts) {
  return ReadSpectrumSettings(inputs, texts, CurrentLanguage());
}
// Collects every error instead of stopping at the first, so all wrong boxes are reported at once.
// The periods stay empty unless there is no error.
SpectrumSettings ReadSpectrumSettings(const SpectrumInputs& inputs, const SpectrumSettingsTexts& texts,
                                      Language language) {
  using K = MessageKey;
  SpectrumSettings s;
  if (inputs.groundAcceleration.empty() || !(inputs.timeStep > 0.0) || !std::isfinite(inputs.timeStep))
    s.errors.push_back(Said(language, K::SpectrumNoGround));
  const double shortest = ParseNumber(texts.shortest);
  const double longest = ParseNumber(texts.longest);
  const double count = ParseNumber(texts.count);
  // The range is tested in negated form so that NaN, which fails every comparison, is refused as
  // well. Equal ends are refused too, since the grid needs at least two periods.
  if (!(shortest >= kShortestAllowed && longest <= kLongestAllowed && shortest < longest))
    s.errors.push_back(
        Said(language, K::SpectrumPeriodRange, {FormatNumber(kShortestAllowed), FormatNumber(kLongestAllowed)}));
  // Only whole numbers from 2 to 1000 pass, which makes the later conversion to int exact.
  if (!(count >= 2 && count <= kMostPeriods) || count != std::floor(count))
    s.errors.push_back(Said(language, K::SpectrumPeriodCount, {std::to_string(kMostPeriods)}));
  bool dampingWrong = false;
  for (std::size_t i = 0; i < texts.dampings.size() && i < std::size_t{kSpectrumDampingBoxes}; ++i) {
    const std::string& box = texts.dampings[i];
    if (Blank(box)) continue;
    const double percent = ParseNumber(box);
    // 100 per cent itself is refused because the spectrum is defined for h below 1 only.
    if (!(percent >= 0.0 && percent < 100.0)) {
      dampingWrong = true;
      continue;
    }
    const double h = percent / 100.0;
    // Boxes with the same number, such as "5" and "5.0", give one curve; the others keep the order
    // of the boxes.
    if (std::find(s.dampings.begin(), s.dampings.end(), h) == s.dampings.end()) s.dampings.push_back(h);
  }
  // A wrong entry hides the message about missing damping, which would mislead when the only box
  // filled in was a wrong one.
  if (dampingWrong) {
    s.errors.push_back(Said(language, K::SpectrumDampingRange));
  } else if (s.dampings.empty()) {
    s.errors.push_back(Said(language, K::SpectrumNoDamping));
  }
  if (!s.errors.empty()) {
    s.status = Said(language, K::SpectrumSettingsWrong);
  } else {
    s.periods = LogPeriodGrid(shortest, longest, static_cast<int>(count));
    // The logarithmic grid cannot contain 0, so it is added here. At T = 0 the accelerations equal
    // the peak ground acceleration and Sd and pSv are 0, so 200 grid periods give curves of 201
    // points.
    s.periods.insert(s.periods.begin(), 0.0);
  }
  return s;
}

SpectrumView ShowSpectra(const SpectrumInputs& inputs, const std::vector<double>& periods,
                         const std::vector<std::pair<double, ResponseSpectrum>>& curves,
                         const std::vector<ResponseSpectrum>& at, SpectrumQuantity quantity, bool gravity) {
  return ShowSpectra(inputs, periods, curves, at, quantity, gravity, CurrentLanguage());
}
// Computes no response itself, so a change of quantity, unit or language can reuse the same
// spectra. Each curve must have been computed for periods, and at holds one single-period spectrum
// per marker, in the markers' order.
SpectrumView ShowSpectra(const SpectrumInputs& inputs, const std::vector<double>& periods,
                         const std::vector<std::pair<double, ResponseSpectrum>>& curves,
                         const std::vector<ResponseSpectrum>& at, SpectrumQuantity quantity, bool gravity,
                         Language language) {
  using K = MessageKey;
  SpectrumView view;
  const SpectrumQuantityNames& names = NamesOf(quantity, language);
  // Displacement and velocity keep their units even when g is asked for; only the two
  // accelerations are divided.
  const double scale = gravity && names.acceleration ? kGalPerG : 1.0;
  view.title = names.title;
  view.symbol = names.symbol;
  view.unit = scale == 1.0 ? names.unit : "g";
  view.valueAxis = view.symbol + " (" + view.unit + ")";
  view.accelerationUnit = gravity ? kGalPerG : 1.0;
  view.accelerationUnitName = gravity ? "g" : "cm/s2";
  view.periods = periods;
  std::size_t refined = 0;
  for (const auto& [h, spectrum] : curves) {
    SpectrumCurveView curve{h, "h = " + FormatNumber(h * 100.0) + " %", {}};
    for (const double v : Values(spectrum, quantity)) curve.values.push_back(v / scale);
    view.curves.push_back(std::move(curve));
    // The count follows from the periods and the time step, not from the damping, so the last
    // curve's count speaks for all of them.
    refined = spectrum.refinedPeriods;
  }
  // The note names the period below which the step was refined: a time step of 0.01 s gives 10 x
  // 0.01 = 0.1 s.
  if (refined > 0)
    view.note = Said(language, K::SpectrumRefinedNote,
                     {FormatNumber(kStepsPerPeriod * inputs.timeStep), std::to_string(refined)});

  const std::vector<SpectrumMarker>& markers = inputs.markers;
  for (std::size_t i = 0; i < markers.size() && i < at.size(); ++i)
    view.markers.push_back({markers[i].period, Values(at[i], quantity)[0] / scale, markers[i].label});
  // The readings below index at by marker, so they are given only when every marker has its
  // spectrum.
  const bool ready = !markers.empty() && at.size() == markers.size();
  // Gives all three quantities whatever tab is open, always in cm units with pSa in g beside it,
  // so it leaves scale out.
  const auto reading = [&](std::size_t i) {
    const ResponseSpectrum& r = at[i];
    return Filled("Sd = %1 cm, pSv = %2 cm/s, pSa = %3 cm/s2 (%4 g)",
                  {Shown(r.displacement[0]), Shown(r.pseudoVelocity[0]), Shown(r.pseudoAcceleration[0]),
                   Shown(r.pseudoAcceleration[0] / kGalPerG)});
  };
  if (const auto* one = std::get_if<OneMassBuilding>(&inputs.building)) {
    if (!ready) {
      view.building.push_back(Said(language, K::SpectrumOneMassInvalid));
    } else {
      view.building.push_back(
          Said(language, K::SpectrumOneMassReading, {Shown(one->period), Percent(one->damping)}) + reading(0));
      const double sd = at[0].displacement[0];
      view.building.push_back(
          one->peakDisplacement
              ? Said(language, K::SpectrumOneMassPeak,
                     {Shown(*one->peakDisplacement), Shown(sd), Difference(sd, *one->peakDisplacement)})
              : Said(language, K::SpectrumOneMassRunToCompare));
    }
  } else if (const auto* two = std::get_if<TwoMassBuilding>(&inputs.building)) {
    // Set before the validity test, so the table appears for an invalid two-mass building too,
    // with its cells left as they were initialised.
    view.floorTable = true;
    if (!ready) {
      view.building.push_back(Said(language, K::SpectrumTwoMassInvalid));
    } else {
      for (std::size_t n = 0; n < 2; ++n) {
        const Mode& mode = inputs.modes[n];
        const std::string order = std::to_string(n + 1);
        // Participation times shape is the floor's displacement per unit of modal displacement;
        // multiplied by Sd it gives that mode's share of the floor's peak.
        view.building.push_back(Said(language, K::SpectrumModeReading,
                                     {order, Shown(markers[n].period), Percent(markers[n].damping),
                                      Shown(mode.participation * mode.shape[0]),
                                      Shown(mode.participation * mode.shape[1])}) +
                                reading(n));
      }
      // Takes Sd in cm straight from the spectra, never the scaled marker values. Markers, and
      // with them at, follow the modes, so index 0 is the lower mode in all three arguments.
      const FloorPeakEstimate e =
          EstimateFloorPeaks(inputs.modes, two->damping, {at[0].displacement[0], at[1].displacement[0]});
      view.estimates = {e.srss, e.cqc};
      for (std::size_t floor = 0; floor < 2; ++floor) {
        // Without a run there is no actual peak, and the last three cells of the row stay empty
        // while the two estimates are still shown.
        const std::optional<double> actual =
            two->peakDisplacements ? std::optional<double>((*two->peakDisplacements)[floor]) : std::nullopt;
        view.floorCells[floor] = {Shown(e.srss[floor]), Shown(e.cqc[floor]), actual ? Shown(*actual) : "",
                                  actual ? Difference(e.srss[floor], *actual) : "",
                                  actual ? Difference(e.cqc[floor], *actual) : ""};
      }
      view.building.push_back(
          Said(language, two->peakDisplacements ? K::SpectrumFloorsCompared : K::SpectrumFloorsEstimated));
    }
  }
  return view;
}

SpectrumView ComputeSpectrumView(const SpectrumInputs& inputs, const SpectrumSettingsTexts& texts,
                                 SpectrumQuantity quantity, bool gravity, unsigned threadCount) {
  return ComputeSpectrumView(inputs, texts, quantity, gravity, threadCount, CurrentLanguage());
}
// Runs the whole path in one call: settings, one spectrum per damping, one per marker, then the
// view.
SpectrumView ComputeSpectrumView(const SpectrumInputs& inputs, const SpectrumSettingsTexts& texts,
                                 SpectrumQuantity quantity, bool gravity, unsigned threadCount, Language language) {
  const SpectrumSettings settings = ReadSpectrumSettings(inputs, texts, language);
  if (!settings.errors.empty()) {
    SpectrumView view;
    view.errors = settings.errors;
    view.status = settings.status;
    return view;
  }
  const std::vector<double>& ground = inputs.groundAcceleration;
  std::vector<std::pair<double, ResponseSpectrum>> curves;
  for (const double h : settings.dampings)
    curves.emplace_back(h, ComputeResponseSpectrum(ground, inputs.timeStep, settings.periods, h, threadCount));
  std::vector<ResponseSpectrum> markers;
  // Each marker is computed at its own period and damping instead of being read off a curve, so it
  // can lie away from every curve when its damping is not among the chosen ones.
  for (const SpectrumMarker& m : inputs.markers) {
    const double period[] = {m.period};
    markers.push_back(ComputeResponseSpectrum(ground, inputs.timeStep, period, m.damping, threadCount));
  }
  return ShowSpectra(inputs, settings.periods, curves, markers, quantity, gravity, language);
}

}  // namespace sway
