// Recorded ground accelerations read from the strong-motion networks' files and the programs' own.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages/message.h"

namespace sway {

// The layouts a record file can have; which one is told by its content.
enum class RecordFormat { Native, PeerAt2, Knet, JmaCsv, TimeAccelerationColumns };

// The unit of the file's values: as the file (or its format) says, or as chosen.
enum class AccelerationUnit { FromFile, Gal, MetresPerSecondSquared, G };

// What the user chose for a file: the component (index into
// GroundRecord::components), the unit where the file's own is to be
// replaced, and a factor every acceleration is multiplied by.
struct RecordOptions {
  std::size_t component = 0;
  AccelerationUnit unit = AccelerationUnit::FromFile;
  double scale = 1.0;
  // Set by another thread, the reading stops soon after and is refused: a
  // reading nobody waits for any longer.
  const std::atomic<bool>* cancel = nullptr;

  // The same record read: component, unit and scale alike, whoever may cancel the reading.
  bool SameReading(const RecordOptions& other) const {
    return component == other.component && unit == other.unit && scale == other.scale;
  }
};

// One component of a record as the runs use it.
struct GroundRecord {
  RecordFormat format = RecordFormat::Native;
  double timeStep = 0.0;                  // s
  std::vector<double> accelerations;      // cm/s^2, one per time step, the first sample first
  std::vector<std::string> components;    // names where the file has several ("NS", "EW", "UD")
  std::string message;                    // Japanese, naming the file, the line and the problem; empty when ok
  Message cause;                          // the same as a key and its arguments

  // What the dialog shows beside the values.
  std::string path;                             // the file read
  std::size_t component = 0;                    // the component read
  std::optional<AccelerationUnit> namedUnit;    // the unit the file or its format states; none: the file names none
  AccelerationUnit unit = AccelerationUnit::Gal;  // the unit the values were read in
  bool unitAssumed = false;  // the file names no unit and none was chosen: its values were taken as cm/s^2
  double scale = 1.0;
  std::string station;                // the header's station code
  std::string originTime;             // the header's origin (or first sample's) time, as written
  std::string event;                  // the header's line naming the earthquake and the station, as written
  std::string direction;              // the header's direction
  std::optional<double> headerPeak;   // the header's maximum acceleration, cm/s^2
  std::vector<std::string> warnings;  // Japanese sentences: what was read is usable but worth a look
  std::vector<Message> warningCauses;  // the same as keys and their arguments

  bool ok() const { return message.empty(); }
};

// Reads the file at path in whichever format its content shows (the
// programs' own whenever it is a plain list of numbers), in cm/s^2 times
// options.scale. A file that is not what it claims is refused with message
// set and no values.
GroundRecord ReadGroundRecord(const std::string& path, const RecordOptions& options = {});

// The same for bytes already read; path only names the file in messages.
GroundRecord ParseGroundRecord(std::string_view text, const std::string& path, const RecordOptions& options = {});

// cm/s^2 in one of a unit (FromFile is taken as cm/s^2).
double GalPerUnit(AccelerationUnit unit);
inline constexpr double kGalPerG = 980.665;  // standard gravity, cm/s^2

// The names the dialog shows, from the catalog.
std::string FormatName(RecordFormat format);
std::string UnitName(AccelerationUnit unit);
// The same in a language (the two above speak the current one).
std::string FormatName(RecordFormat format, Language language);
std::string UnitName(AccelerationUnit unit, Language language);

// The largest |acceleration| and the first sample where it occurs (0 and 0 when there are none).
struct RecordPeak {
  double value = 0.0;  // cm/s^2, with its sign
  std::size_t index = 0;
};
RecordPeak PeakAcceleration(const std::vector<double>& accelerations);

// Capacity shared by the wave dialog and the runs. StepCount is a signed
// 16-bit number, and the dialog sets the analysis time to Ts x n for n
// accelerations, so a run takes StepCount = n + 2: at most 32765 accelerations.
inline constexpr int kMostSteps = 32767;
inline constexpr std::size_t kMostRecordSamples = kMostSteps - 2;

// True when the record fits a run as it is.
inline bool FitsRuns(const GroundRecord& record) { return record.accelerations.size() <= kMostRecordSamples; }

// Holds a record to kMostRecordSamples. A longer one is refused (message
// set, naming its length and the limit) unless cutToFit, when its first
// kMostRecordSamples samples are kept and a warning says how many seconds
// were kept. Returns record.ok().
bool FitRecordToRuns(GroundRecord& record, bool cutToFit);

// The scale box read as every box is: a finite number, or why not.
enum class ScaleReading { Number, NotNumber, TooLarge };
ScaleReading ReadScale(std::string_view text, double& scale);

// A record as a run would take it, for showing before it is chosen: the
// record itself when it fits, else a copy held to what a run takes (cut, or
// refused with its message).
struct RecordForRuns {
  std::optional<GroundRecord> fitted;  // only for a record that does not fit as it is
  bool fits = true;
  // What a run would take; the record as read when it would be refused.
  const GroundRecord& Shown(const GroundRecord& read) const { return fits && fitted ? *fitted : read; }
  // The warnings to show beside it, and the refusal last.
  std::vector<std::string> Notes(const GroundRecord& read) const;
};
RecordForRuns HoldForRuns(const GroundRecord& record, bool cutToFit);

}  // namespace sway
