// Every English message, title and display text the cores hand to a front end, with {n} for argument n.
#include "common/messages/message.h"

namespace sway {

// No default: a key without its English text does not compile.
std::string_view EnglishText(MessageKey key) {
  using K = MessageKey;
  // Each case returns a view of a string literal, which lives as long as the program, so callers
  // may keep the view. Some texts hold characters outside ASCII (÷, Δ, ², –), so their bytes
  // depend on the compiler's execution character set, and a byte count is not a character count.
  switch (key) {
    // These keys have no English text of their own. They are listed so that the switch, which has
    // no default, still handles them; by the result alone a caller can't tell them from the
    // fallthrough at the end.
    case K::Verbatim:
    case K::Joined:
    case K::Count:
      return "";

    case K::CannotAnalyseTitle: return "Analysis not possible";
    case K::StabilityTitle: return "Stability limit exceeded";
    case K::SaveDataTitle: return "Save data";
    // This key and the next share one wording but are separate cases, so editing one leaves the
    // other as it is, and the text can't be traced back to a single key.
    case K::LaunchStateTitle: return "File in use";
    case K::FileLaunchStateTitle: return "File in use";
    case K::NoSaveFolderTitle: return "No save destination";
    case K::WaveFileTitle: return "Wave file";

    case K::ZeroMass: return "Cannot compute: the mass is 0.";
    case K::ZeroStiffness: return "Cannot compute: the stiffness is 0.";
    // The damped frequency is the undamped one times √(1 − h²): h = 0.6 gives a factor of 0.8, h =
    // 1 gives 0, and beyond that there is no real value.
    case K::FullDamping: return "Cannot compute: the damping ratio is 100% or more.";
    // The condition concerns damped frequencies, so modes with different undamped ones can still
    // meet it: 4 rad/s with h = 0 and 5 rad/s with h = 0.6 both come to 4 rad/s.
    case K::EqualModes:
      return "Cannot compute: the damped natural circular frequencies of the 1st and 2nd modes are equal.";
    // The period is 2π√(m/k), and a negative quotient has no real square root.
    case K::MixedSigns: return "Cannot compute the natural periods: the stiffness and the mass have different signs.";
    case K::ZeroTimeStep: return "Cannot compute: the time step is 0.";
    // The limit is written into the text, not passed as an argument, so a change of the limit
    // needs an edit here too. With a time step of 0.01 s, 32767 steps cover 327.67 s.
    case K::TooManySteps:
      return "Cannot compute: duration ÷ time step is too large (at most 32767 steps).";
    case K::NoSteps: return "Cannot compute: the number of steps from the duration and the time step is 0 or less.";
    case K::NoWaveChosen: return "No wave file has been chosen.";
    case K::ZeroSteadyPeriod: return "Cannot compute: the steady-state wave's period is 0.";
    case K::TimerRange: return "Cannot animate: the time step is too large.";
    case K::InputTooLarge: return "Cannot compute: a number entered is too large.";
    case K::Diverged: return "Cannot compute: the response diverged. Use a smaller time step.";
    // The period grows with the square root of mass over stiffness: a stiffness 100 times smaller
    // makes it 10 times longer. This text covers the period that is too long, the next one the
    // period that is too short, so their advice points in opposite directions.
    case K::StiffnessTooSmall:
      return "Cannot compute: the stiffness is too small (the natural period is too long to be represented). Use a "
             "larger stiffness.";
    case K::MassTooSmall:
      return "Cannot compute: the mass is too small for the stiffness (the natural period is too short to be "
             "represented). Use a larger mass or a smaller stiffness.";
    case K::SteadyPeriodTooSmall:
      return "Cannot compute: the steady-state wave's period is too small. Use a longer period.";
    // For a sine displacement of amplitude A the acceleration amplitude is A(2π/T)², so the period
    // matters more than the amplitude. With A = 1 cm, T = 1 s gives about 39.5 cm/s² and T = 0.1 s
    // about 3948 cm/s².
    case K::SteadyGroundTooLarge:
      return "Cannot compute: the period is too short for the steady-state wave's displacement amplitude, so the "
             "ground acceleration is too large. Use a smaller amplitude or a longer period.";
    case K::WaveTimeStepTooLarge:
      return "Cannot compute: the first number of the wave file (the time step) is too large.";
    // This text and the ones down to the negative damping ratio all report an overflowed response,
    // but each names a different input to change. Keep the cause and the advice paired when
    // editing.
    case K::WaveTooLarge:
      return "The earthquake record's acceleration is too large: the response overflowed. Use a smaller scale factor "
             "for the record.";
    case K::InitialDisplacementTooLarge:
      return "The initial displacement is too large: the response overflowed. Use a smaller initial displacement.";
    case K::InitialVelocityTooLarge:
      return "The initial velocity is too large: the response overflowed. Use a smaller initial velocity.";
    case K::SteadyWaveTooLarge:
      return "The steady-state wave's amplitude is too large: the response overflowed. Use a smaller amplitude.";
    // Free vibration decays as exp(−hωt), so a negative h turns the decay into growth, whatever
    // the size of the load.
    case K::NegativeDamping:
      return "The damping ratio is negative, so the response kept growing until it overflowed. Use a damping ratio "
             "of 0 or more.";

    // Takes the same five arguments as the next text: time step, period name, period, their ratio,
    // limit. Only the ending differs, a stop here and a question there, so change the shared
    // sentences in both. For Δt = 0.02 s and T = 0.03 s the ratio is about 0.667, above the
    // method's limit of √3/π, about 0.551.
    case K::StabilityStopsRun:
      return "The time step Δt = {0} s is too large for the {1} T = {2} s.\nΔt/T = {3} exceeds the linear "
             "acceleration method's stability limit {4}, so the solution diverges.\n"
             "Under these conditions the response diverges until it overflows and can be neither shown nor saved, so "
             "the analysis is stopped. Use a smaller time step.";
    case K::StabilityAsksToRun:
      return "The time step Δt = {0} s is too large for the {1} T = {2} s.\nΔt/T = {3} exceeds the linear "
             "acceleration method's stability limit {4}, so the solution diverges.\n"
             "Run the analysis anyway?";
    // Lower case and without an article, so that the name fits after "the" and before "T =" in the
    // stability texts.
    case K::NaturalPeriodName: return "natural period";
    case K::SecondNaturalPeriodName: return "2nd natural period";

    // There is no space before {1}: whatever fills it must bring its own, as the period error
    // fragments below do.
    case K::AccuracyLine: return "Displacement vs. exact solution: max {0}; period error{1}";
    case K::AccuracyUnknown: return "–";
    case K::AccuracyPeriodError: return " {0}";
    // The first mode starts with a space and later modes with a comma, so the fragments can be set
    // end to end: (1, 0.5%) and then (2, 1.2%) give " T1 0.5%, T2 1.2%".
    case K::AccuracyFirstModeError: return " T{0} {1}";
    case K::AccuracyLaterModeError: return ", T{0} {1}";
    case K::AccuracyDiverged: return "diverged";

    case K::InputAccelerationCaption: return "Input acceleration (cm/s2)";
    case K::InputDisplacementCaption: return "Input displacement (cm)";
    case K::InputDisplacementName: return "Input displacement";

    // The reasons from here on are lower case with no full stop, because they fit inside the
    // parentheses of the text for a file that was not saved: The file "a.csv" could not be saved
    // (the file is read-only).
    case K::ReadOnlyFile: return "the file is read-only";
    case K::FileInUse: return "another program is using it";
    case K::FolderNotWritable: return "no permission to write in the destination folder";
    case K::DriveReadOnly: return "the destination drive is read-only";
    case K::FolderMissing: return "the destination folder cannot be found";
    case K::DiskFull: return "not enough free disk space";
    case K::NameTooLong: return "the file name is too long";
    case K::FolderOfSameName: return "a folder of the same name exists";
    case K::SpecialFileOfSameName: return "a special file of the same name exists";
    case K::NameNotUsable: return "this file name cannot be used";
    // This reason has an argument of its own, which must be filled in before the reason is placed
    // in another text.
    case K::WriteFailed: return "writing failed (error number {0})";
    case K::FileNotSaved: return "The file \"{0}\" could not be saved ({1}).";
    case K::NumberTooLargeToWrite: return "a number is too large to write";
    case K::StepsBeyondHistory: return "the number of steps exceeds the length of the time history";
    case K::FileOpenElsewhere: return "This file is open in another program. Please close it.";
    case K::NoSaveFolder: return "No save destination has been chosen.";
    // Same wording as the key above but without the full stop, for use where the surrounding text
    // supplies the punctuation.
    case K::NoSaveFolderPlain: return "No save destination has been chosen";

    case K::QuotedPath: return "\"{0}\"";
    case K::WaveUtf16:
      return "The wave file \"{0}\" is saved in UTF-16. Files in UTF-8 and Shift_JIS (CP932) can be read; "
             "save it again in one of them.";
    case K::WaveReadCancelled: return "Reading the wave file \"{0}\" was cancelled.";
    // Arguments are bound by number, not by position: file, line and item are 0, 1 and 2, although
    // the sentence names the item first. Renumbering them to match the word order would swap the
    // values.
    case K::WaveItemNotANumber: return "Item \"{2}\" on line {1} of the wave file \"{0}\" is not a number.";
    case K::WaveTooManyNumbers: return "The wave file \"{0}\" has too many numbers (at most {1}).";
    case K::WaveNoNumbers: return "The wave file \"{0}\" holds no numbers.";
    case K::WaveUnreadable: return "The wave file \"{0}\" cannot be read.";
    case K::WaveNotRead: return "The wave file \"{0}\" could not be read.";
    case K::WaveMissing: return "The wave file \"{0}\" cannot be found.";
    case K::WaveIsFolder: return "\"{0}\" is a folder. Choose a wave file.";
    case K::WaveSpecialFile: return "\"{0}\" is a special file that cannot be read as a wave file.";
    case K::WaveFileTooLarge: return "The wave file \"{0}\" is too large.";

    // The last argument is a whole sentence with its own full stop, as in the texts that follow,
    // so none is added here. Without a line number the problem moves from {2} to {1} in the next
    // text.
    case K::RecordProblemAtLine: return "Wave file \"{0}\", line {1}: {2}";
    case K::RecordProblem: return "Wave file \"{0}\": {1}";
    case K::NoAccelerations: return "There are no accelerations.";
    case K::ScaleNotANumber: return "The scale factor is not a number.";
    case K::ScaledTooLarge:
      return "The acceleration, converted from its unit and multiplied by the scale factor, is too large.";
    case K::FrequencyNotPositive: return "The sampling frequency ({0} Hz) is 0 or less.";
    // {0} takes a noun phrase such as the three sources just below, which are lower case and have
    // no article: "The time step from the time column is too large."
    case K::StepFromTooLarge: return "The time step from the {0} is too large.";
    case K::StepFromNotPositive: return "The time step from the {0} ({1} s) is 0 or less.";
    case K::SourceSamplingFrequency: return "sampling frequency";
    case K::SourceFirstNumber: return "first number";
    case K::SourceTimeColumn: return "time column";
    case K::NoAccelerationAfterStep: return "There are no accelerations after the time step (the first number).";
    case K::KnetHeadingMissing: return "The heading \"{0}\" is missing (line {1} of the K-NET/KiK-net format).";
    case K::FrequencyUnreadable: return "The sampling frequency \"{0}\" cannot be read.";
    // The example shows the accepted shape, a numerator with its unit in parentheses, a slash and
    // a denominator. It stands for 2000 / 8388608, about 0.000238 gal per recorded count.
    case K::ScaleFactorUnreadable: return "The scale factor \"{0}\" cannot be read (e.g. 2000(gal)/8388608).";
    case K::PeakUnreadable: return "The peak acceleration \"{0}\" cannot be read.";
    case K::CountNotInteger: return "The count \"{0}\" is not an integer.";
    case K::NoRecordAfterHeader: return "There is no record after the header.";
    case K::At2HeaderIncomplete: return "The four header lines of the AT2 format are incomplete.";
    case K::UnitMissing: return "No unit (such as \"UNITS OF G\") is given.";
    case K::UnitUnreadable: return "The unit \"{0}\" cannot be read.";
    case K::CountsUnreadable:
      return "The number of values and the time interval (NPTS, DT) cannot be read (\"{0}\").";
    case K::NptsNotPositive: return "The number of values NPTS={0} is not a positive integer.";
    case K::ValueNotANumber: return "The value \"{0}\" is not a number.";
    case K::MoreValuesThanNpts: return "There are more values than NPTS={0}.";
    // The argument order differs from the text above: there {0} is NPTS, here {0} is the number of
    // values found and {1} is NPTS.
    case K::FewerValuesThanNpts: return "There are only {0} values (NPTS={1}).";
    case K::ComponentLineMissing: return "The line of component names (NS,EW,UD etc.) is missing.";
    case K::ComponentLineMissingAt: return "The line of component names (NS,EW,UD etc.) is missing (\"{0}\").";
    case K::NoSamplingRate: return "The header has no SAMPLING RATE.";
    case K::ComponentMissing: return "There is no component number {0} ({1} components).";
    case K::ValueCountMismatch: return "There are {0} values ({1} components).";
    case K::NoRecordAfterComponents: return "There is no record after the line of component names.";
    case K::NoNumbers: return "There are no numbers.";
    case K::NotTwoColumns: return "The record is not two columns of time and acceleration ({0} columns).";
    case K::TimeNotANumber: return "The time \"{0}\" is not a number.";
    case K::AccelerationNotANumber: return "The acceleration \"{0}\" is not a number.";
    case K::TooFewTimes: return "The time step cannot be determined: there are fewer than two times.";
    // Equal times count as not increasing too. {0} is the earlier entry in the record and {1} the
    // one after it, although {1} is printed first; the next text uses the same order.
    case K::TimeNotIncreasing: return "The time does not increase ({1} s after {0} s).";
    case K::TimeStepUneven:
      return "The time interval is not constant ({1} s after {0} s, where the interval should be {2} s).";
    // {0} and {1} describe the record by count and by seconds, {2} and {3} the limit by
    // accelerations and by steps. The shorter notice for a cut record starts with seconds instead,
    // so the argument lists are not interchangeable.
    case K::RecordTooLong:
      return "There are {0} accelerations ({1} s), more than the {2} that can be analysed (at most {3} steps).";
    case K::PeakMismatch:
      return "The converted record's peak {0} gal does not match the header's peak acceleration {1} gal. "
             "Check the scale factor and the record.";
    // Two columns without a heading are also a plain list of numbers, in which the first time
    // would be taken as the time step. The heading is what lets the user tell the two apart.
    case K::ReadAsNativeList:
      return "Read as a list of numbers (time step, accelerations, ...). To read it as two columns of time and "
             "acceleration, put a heading on the first line (e.g. time,acc).";
    case K::RecordCut:
      return "Of the record's {0} s, only the first {1} s ({2} samples) that can be analysed are used.";

    case K::FormatNative: return "Time step and accelerations as a list of numbers";
    case K::FormatPeerAt2: return "PEER NGA (AT2)";
    case K::FormatKnet: return "K-NET/KiK-net ASCII";
    case K::FormatJmaCsv: return "JMA CSV";
    case K::FormatColumns: return "Columns of time and acceleration";
    case K::UnitFromFile: return "As in the file";
    case K::UnitGal: return "cm/s² (gal)";
    case K::UnitMetresPerSecondSquared: return "m/s²";
    case K::UnitG: return "g";

    case K::SpectrumTitle: return "Response spectrum";
    // {0} stands on a line of its own before the advice. The quoted command names here and in the
    // texts below repeat labels of the user interface, so they must change together with those
    // labels.
    case K::SpectrumNeedsRecord:
      return "{0}\nTo show a response spectrum, choose a wave file with \"Choose wave record\", or run an analysis "
             "with an earthquake record or a steady-state wave.";
    // The trailing space here and in the next text is deliberate: it separates the sentence from
    // one placed after it, such as the advice on choosing another record.
    case K::SpectrumOfRun: return "This is the ground acceleration of the last analysis. ";
    case K::SpectrumOfChosen: return "This is the record chosen with \"Choose wave record\". ";
    case K::SpectrumChooseAnother:
      return "To show another record's response spectrum, choose it with \"Choose wave record\", then open "
             "\"Response spectrum\" in the Tools menu again.";
    case K::SpectrumSteadyAcceleration: return "Steady-state ground acceleration";
    case K::SpectrumSteadyDisplacement: return "Steady-state ground displacement";
    case K::SpectrumCaption:
      // The peak is given twice, in cm/s2 and as a multiple of g, so {3} and {4} must describe the
      // same value: 490.3 cm/s2 is about 0.5 g.
      return "Record: {0}, time step {1} s, {2} samples, peak ground acceleration {3} cm/s2 ({4} g)";
    case K::SpectrumDisplacementTab: return "Displacement Sd";
    case K::SpectrumDisplacementTitle: return "Relative displacement response spectrum";
    // The pseudo spectra follow from Sd by the circular frequency ω = 2π/T: pSv = ωSd and pSa =
    // ω²Sd. For T = 1 s and Sd = 10 cm they are about 62.8 cm/s and 395 cm/s². Absolute
    // acceleration is a separate quantity that equals pSa only without damping.
    case K::SpectrumPseudoVelocityTab: return "Pseudo-velocity pSv";
    case K::SpectrumPseudoVelocityTitle: return "Pseudo-velocity response spectrum";
    case K::SpectrumPseudoAccelerationTab: return "Pseudo-acceleration pSa";
    case K::SpectrumPseudoAccelerationTitle: return "Pseudo-acceleration response spectrum";
    case K::SpectrumAbsoluteAccelerationTab: return "Absolute acceleration Sa";
    case K::SpectrumAbsoluteAccelerationTitle: return "Absolute acceleration response spectrum";
    case K::SpectrumNoGround: return "Cannot compute the response spectrum: there is no ground acceleration record.";
    case K::SpectrumPeriodRange:
      return "The periods must lie from {0} s to {1} s, with the shortest below the longest.";
    // The lower bound of 2 is fixed in the text while the upper bound is an argument; two periods
    // are the fewest that can hold both ends of a range.
    case K::SpectrumPeriodCount: return "The number of periods must be a whole number from 2 to {0}.";
    case K::SpectrumDampingRange: return "Damping ratios must be at least 0 % and below 100 %.";
    case K::SpectrumNoDamping: return "Enter at least one damping ratio.";
    case K::SpectrumSettingsWrong: return "The settings are not valid, so the chart still shows the last computation.";
    case K::SpectrumRefinedNote:
      // The count is {1} and the period bound {0}, the reverse of their order in the sentence:
      // with 0.1 and 12 it reads "The 12 periods with T < 0.1 s".
      return "The {1} periods with T < {0} s are computed on the record interpolated linearly to a finer time step";
    case K::SpectrumOneMassInvalid:
      return "The building cannot be marked: its natural period or damping ratio is not valid.";
    // Ends in a colon and a space because a reading continues it on the same line, as the
    // comparison or the request to run an analysis below would.
    case K::SpectrumOneMassReading: return "Building: natural period T = {0} s, damping ratio h = {1} %: ";
    case K::SpectrumOneMassPeak:
      return "Peak displacement of the last analysis {0} cm, spectrum's Sd {1} cm: difference {2} %";
    case K::SpectrumOneMassRunToCompare:
      return "Run an analysis to compare its peak displacement with the spectrum's Sd here.";
    case K::SpectrumTwoMassInvalid: return "The building cannot be marked: its natural periods cannot be computed.";
    case K::SpectrumModeReading:
      // {0} appears three times, so one argument numbers the mode, its period and its damping
      // ratio: 2 gives "Mode 2: T2 = ..., h2 = ...".
      return "Mode {0}: T{0} = {1} s, h{0} = {2} %, participation function (1st, 2nd story) = ({3}, {4}): ";
    case K::SpectrumFloorsCompared:
      // SRSS of modal peaks 3 cm and 4 cm gives 5 cm. CQC adds cross terms for the correlation
      // between modes, which matter when their periods are close, and equals SRSS when the
      // correlation is zero.
      return "Each story's peak displacement: estimated by the square root of the sum of squares (SRSS) of "
             "participation function × Sd and by CQC, and from the last analysis";
    case K::SpectrumFloorsEstimated:
      return "Each story's estimated peak displacement (run an analysis to compare it with the peaks)";
    case K::SpectrumColumnAnalysis: return "Analysis (cm)";
    case K::SpectrumColumnSrssDifference: return "SRSS diff. (%)";
    case K::SpectrumColumnCqcDifference: return "CQC diff. (%)";
    case K::SpectrumFirstStory: return "1st story";
    case K::SpectrumSecondStory: return "2nd story";

    case K::ComparedSameInputs: return "same inputs";
    // The separator carries its own space, and the names below are short lower-case fragments, so
    // a joined list reads "duration, wave period".
    case K::ComparedSeparator: return ", ";
    case K::ComparedDuration: return "duration";
    case K::ComparedWavePeriod: return "wave period";
    case K::ComparedWaveAmplitude: return "wave amplitude";
    case K::ComparedInitialDisplacement: return "initial displacement";
    case K::ComparedInitialVelocity: return "initial velocity";
    case K::ComparedEarthquake: return "earthquake record {0}";
  }
  // Reached when the key matches no case, for example an integer cast to the enum. Without this
  // return, control would run off the end of a function that returns a value, which is undefined
  // behaviour.
  return "";
}

}  // namespace sway
