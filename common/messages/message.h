// A message as its cause and arguments, rendered into a language's text by that language's catalog.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sway {

// The languages the cores' catalogs speak; Japanese is the source and the default.
enum class Language { Japanese, English };

// The language a text is rendered in when the caller names none: Japanese until a front end chooses.
Language CurrentLanguage();
void SetCurrentLanguage(Language language);

// The language the system's locale asks for, from the values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// (null or empty when unset), looked at in that order: the first one set decides, except that LANGUAGE, a
// list of names separated by ':', decides only when it names English or Japanese (its first such name).
// English for en*, Japanese for ja*, for C and POSIX, for any other language and when nothing is set.
Language LanguageOfLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang);
// The same over this process's environment.
Language LanguageOfEnvironment();

// One per distinct message, title or display text a core hands to a front end, named by its cause.
enum class MessageKey {
  // Not in a catalog: the message's own text, and its arguments one after another.
  Verbatim,
  Joined,

  // Titles of the message boxes.
  CannotAnalyseTitle,
  StabilityTitle,
  SaveDataTitle,
  LaunchStateTitle,
  FileLaunchStateTitle,
  NoSaveFolderTitle,
  WaveFileTitle,

  // What a run or a natural-period computation refuses.
  ZeroMass,
  ZeroStiffness,
  FullDamping,
  EqualModes,
  MixedSigns,
  ZeroTimeStep,
  TooManySteps,
  NoSteps,
  NoWaveChosen,
  ZeroSteadyPeriod,
  TimerRange,
  InputTooLarge,
  Diverged,
  StiffnessTooSmall,
  MassTooSmall,
  SteadyPeriodTooSmall,
  SteadyGroundTooLarge,
  WaveTimeStepTooLarge,
  WaveTooLarge,
  InitialDisplacementTooLarge,
  InitialVelocityTooLarge,
  SteadyWaveTooLarge,
  NegativeDamping,

  // The stability question before a run: {0} time step, {1} the period's name, {2} period, {3} ratio, {4} limit.
  StabilityStopsRun,
  StabilityAsksToRun,
  NaturalPeriodName,
  SecondNaturalPeriodName,

  // The display's accuracy line: {0} the largest difference, {1} the period errors one after another.
  AccuracyLine,
  AccuracyUnknown,
  AccuracyPeriodError,       // the one mode's error {0}
  AccuracyFirstModeError,    // mode {0}, error {1}
  AccuracyLaterModeError,    // mode {0}, error {1}
  AccuracyDiverged,

  // The display's captions for the input's graph and box.
  InputAccelerationCaption,
  InputDisplacementCaption,
  InputDisplacementName,

  // Why a file could not be replaced.
  ReadOnlyFile,
  FileInUse,
  FolderNotWritable,
  DriveReadOnly,
  FolderMissing,
  DiskFull,
  NameTooLong,
  FolderOfSameName,
  SpecialFileOfSameName,
  NameNotUsable,
  WriteFailed,  // {0} the error number
  // A save: {0} the file, {1} why.
  FileNotSaved,
  NumberTooLargeToWrite,
  StepsBeyondHistory,
  FileOpenElsewhere,
  NoSaveFolder,
  NoSaveFolderPlain,

  // Reading a wave file: {0} the file's readable name.
  QuotedPath,
  WaveUtf16,
  WaveReadCancelled,
  WaveItemNotANumber,  // {1} line, {2} item
  WaveTooManyNumbers,  // {1} the limit
  WaveNoNumbers,
  WaveUnreadable,
  WaveNotRead,
  WaveMissing,
  WaveIsFolder,
  WaveSpecialFile,
  WaveFileTooLarge,

  // A record refused: {0} the file, {1} the line, then the problem.
  RecordProblemAtLine,
  RecordProblem,
  NoAccelerations,
  ScaleNotANumber,
  ScaledTooLarge,
  FrequencyNotPositive,        // {0} Hz
  StepFromTooLarge,            // {0} the source
  StepFromNotPositive,         // {0} the source, {1} s
  SourceSamplingFrequency,
  SourceFirstNumber,
  SourceTimeColumn,
  NoAccelerationAfterStep,
  KnetHeadingMissing,          // {0} heading, {1} line
  FrequencyUnreadable,
  ScaleFactorUnreadable,
  PeakUnreadable,
  CountNotInteger,
  NoRecordAfterHeader,
  At2HeaderIncomplete,
  UnitMissing,
  UnitUnreadable,
  CountsUnreadable,
  NptsNotPositive,
  ValueNotANumber,
  MoreValuesThanNpts,
  FewerValuesThanNpts,         // {0} read, {1} NPTS
  ComponentLineMissing,
  ComponentLineMissingAt,
  NoSamplingRate,
  ComponentMissing,            // {0} chosen, {1} count
  ValueCountMismatch,          // {0} values, {1} components
  NoRecordAfterComponents,
  NoNumbers,
  NotTwoColumns,
  TimeNotANumber,
  AccelerationNotANumber,
  TooFewTimes,
  TimeNotIncreasing,           // {0} s, {1} s
  TimeStepUneven,              // {0} s, {1} s, {2} the first interval
  RecordTooLong,               // {0} samples, {1} s, {2} most samples, {3} most steps
  // What was read is usable but worth a look.
  PeakMismatch,                // {0} the record's peak, {1} the header's
  ReadAsNativeList,
  RecordCut,                   // {0} s of the record, {1} s kept, {2} samples kept

  // The names the wave dialog shows for a format and a unit.
  FormatNative,
  FormatPeerAt2,
  FormatKnet,
  FormatJmaCsv,
  FormatColumns,
  UnitFromFile,
  UnitGal,
  UnitMetresPerSecondSquared,
  UnitG,

  // The response spectrum's texts: where its record comes from and how to show another.
  SpectrumTitle,
  SpectrumNeedsRecord,           // {0} why there is none
  SpectrumOfRun,
  SpectrumOfChosen,
  SpectrumChooseAnother,
  SpectrumSteadyAcceleration,
  SpectrumSteadyDisplacement,
  SpectrumCaption,               // {0} record, {1} s, {2} samples, {3} cm/s2, {4} g
  // Its quantities: each one's tab and chart title.
  SpectrumDisplacementTab,
  SpectrumDisplacementTitle,
  SpectrumPseudoVelocityTab,
  SpectrumPseudoVelocityTitle,
  SpectrumPseudoAccelerationTab,
  SpectrumPseudoAccelerationTitle,
  SpectrumAbsoluteAccelerationTab,
  SpectrumAbsoluteAccelerationTitle,
  // The settings' checks.
  SpectrumNoGround,
  SpectrumPeriodRange,           // {0} s, {1} s
  SpectrumPeriodCount,           // {0} the most periods
  SpectrumDampingRange,
  SpectrumNoDamping,
  SpectrumSettingsWrong,
  SpectrumRefinedNote,           // {0} s, {1} periods
  // The building's readings and the floors' table.
  SpectrumOneMassInvalid,
  SpectrumOneMassReading,        // {0} s, {1} %
  SpectrumOneMassPeak,           // {0} cm, {1} cm, {2} %
  SpectrumOneMassRunToCompare,
  SpectrumTwoMassInvalid,
  SpectrumModeReading,           // {0} mode, {1} s, {2} %, {3} and {4} lower and upper story
  SpectrumFloorsCompared,
  SpectrumFloorsEstimated,
  SpectrumColumnAnalysis,
  SpectrumColumnSrssDifference,
  SpectrumColumnCqcDifference,
  SpectrumFirstStory,
  SpectrumSecondStory,
  // The legend of the runs drawn behind the current one.
  ComparedSameInputs,
  ComparedSeparator,
  ComparedDuration,
  ComparedWavePeriod,
  ComparedWaveAmplitude,
  ComparedInitialDisplacement,
  ComparedInitialVelocity,
  ComparedEarthquake,            // {0} the record's file name

  Count,
};

// A key with its arguments; an argument is itself a message (most often a verbatim number or file name).
struct Message {
  MessageKey key = MessageKey::Verbatim;
  std::vector<Message> args;
  std::string text;  // a verbatim message's text

  Message() = default;
  Message(MessageKey cause, std::vector<Message> arguments = {}) : key(cause), args(std::move(arguments)) {}
  Message(std::string verbatim) : text(std::move(verbatim)) {}
  Message(const char* verbatim) : text(verbatim) {}
  Message(std::string_view verbatim) : text(verbatim) {}

  bool operator==(const Message&) const = default;
};

// The arguments one after another, e.g. the modes of an accuracy line.
inline Message Joined(std::vector<Message> parts) { return {MessageKey::Joined, std::move(parts)}; }

// The catalog's text of a key with {0}, {1}, ... where its arguments go; empty for Verbatim and Joined.
std::string_view CatalogText(MessageKey key, Language language = CurrentLanguage());

// The message in a language: its key's text with each {n} replaced by argument n rendered the same way.
std::string MessageText(const Message& message, Language language = CurrentLanguage());

// The key whose Japanese text, without arguments, is text; Verbatim when none is.
MessageKey JapaneseKeyOf(std::string_view text);

}  // namespace sway
