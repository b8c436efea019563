/*
 * Builds the legend text that sets an earlier run apart from the current one, and maintains the
 * short list of earlier runs. Message parts gather in one vector, a separator going in before each
 * addition but the first, so the vector can be joined as it stands. The values shown come from the
 * earlier run; the current one serves only for comparison. Nothing is kept between calls.
 */
#include "common/run/comparison.h"

#include <cmath>
#include <utility>

#include "common/text/numbers.h"
#include "common/text/readable_text.h"

namespace sway {
namespace {

Message ActionName(const RunInputs& run) {
  switch (run.kind) {
    case ExcitationKind::InitialDisplacement: return MessageKey::ComparedInitialDisplacement;
    case ExcitationKind::InitialVelocity: return MessageKey::ComparedInitialVelocity;
    case ExcitationKind::SteadyAcceleration: return MessageKey::SpectrumSteadyAcceleration;
    case ExcitationKind::SteadyDisplacement: return MessageKey::SpectrumSteadyDisplacement;
    case ExcitationKind::EarthquakeWave: break;
  }
  // Either slash ends a folder, so "waves/a.csv" gives "a.csv"; a path without one is used whole.
  const std::size_t slash = run.record.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? run.record : run.record.substr(slash + 1);
  return {MessageKey::ComparedEarthquake, {Message(ReadableText(name))}};
}

bool Applies(const ComparedBox& box, ExcitationKind kind) { return !box.action || *box.action == kind; }

// "symbol = value unit", the symbol a catalog word where the box has none.
void Name(std::vector<Message>& parts, const ComparedBox& box, double value) {
  if (!parts.empty()) parts.emplace_back(MessageKey::ComparedSeparator);
  parts.push_back(box.symbol ? Message(box.symbol) : Message(box.word));
  parts.emplace_back(" = " + FormatNumber(value) + " " + box.unit);
}

}  // namespace

Message NameDifferences(std::span<const ComparedBox> boxes, std::span<const char* const> periodSymbols,
                        const RunInputs& earlier, const RunInputs& current) {
  std::vector<Message> parts;
  bool buildingDiffers = false;
  const bool sameAction = earlier.kind == current.kind;
  for (const ComparedBox& box : boxes) {
    // Another action's boxes are not compared: the action's own name says it.
    if (!Applies(box, earlier.kind) || (box.action && !sameAction)) continue;
    const double was = TextNumber(earlier.texts, box.control);
    // Numbers are compared, not texts: "10" and "10.0" count as the same input, and a missing box
    // equals one holding 0.
    if (was == TextNumber(current.texts, box.control)) continue;
    Name(parts, box, was);
    buildingDiffers = buildingDiffers || box.building;
  }
  if (buildingDiffers) {
    // The shorter list bounds the loop, so a run with fewer periods than symbols is not read past
    // its end.
    for (std::size_t p = 0; p < periodSymbols.size() && p < earlier.periods.size(); ++p) {
      const ComparedBox period{periodSymbols[p], periodSymbols[p], MessageKey::Verbatim, "s", std::nullopt};
      // For example, 0.54321 becomes 543.21, then 543, and is shown as 0.543.
      Name(parts, period, std::round(earlier.periods[p] * 1000.0) / 1000.0);
    }
  }
  // Record paths count only when both runs are earthquakes; otherwise a differing path is ignored.
  const bool otherRecord = sameAction && earlier.kind == ExcitationKind::EarthquakeWave && earlier.record != current.record;
  if (!sameAction || otherRecord) {
    if (!parts.empty()) parts.emplace_back(MessageKey::ComparedSeparator);
    parts.push_back(ActionName(earlier));
  }
  if (parts.empty()) return MessageKey::ComparedSameInputs;
  return Joined(std::move(parts));
}

void KeepEarlierRun(std::vector<EarlierRun>& runs, EarlierRun run) {
  runs.insert(runs.begin(), std::move(run));
  // The newest is at the front, so shrinking drops the oldest: a fourth run pushes out the last of
  // three.
  if (runs.size() > kMostEarlierRuns) runs.resize(kMostEarlierRuns);
}

}  // namespace sway
