// Every Japanese message, title and display text the cores hand to a front end, with {n} for argument n.
#include "common/messages/message.h"
#include "common/run/run_checks.h"

namespace sway {

// The refusals' sentences, shared with callers that compare or show them as they are.
namespace cause {
// A const object at namespace scope has internal linkage unless it was already declared extern, so
// these can be shared only while a header included above declares them that way.
const char* const kZeroMass = "質量が0のため計算できません。";
const char* const kZeroStiffness = "剛性が0のため計算できません。";
// The damped frequency carries the factor sqrt(1 - h^2), which is 0 at h = 1 and not real above
// it, so exactly 100 % is refused too.
const char* const kFullDamping = "減衰定数が100%以上のため計算できません。";
const char* const kEqualModes = "1次と2次の減衰固有円振動数が等しいため計算できません。";
// For one mass the squared frequency is k / m: k = 100 with m = -2 gives -50, which has no real
// root and hence no period.
const char* const kMixedSigns = "剛性と質量の符号が合わないため固有周期を計算できません。";
const char* const kZeroTimeStep = "分割時間が0のため計算できません。";
// The limit is plain text here, not an {n}, so a changed limit has to be edited by hand. 300 s at
// 0.01 s is 30000 steps and fits; 400 s is 40000 and does not.
const char* const kTooManySteps = "解析時間÷分割時間が大きすぎるため計算できません（ステップ数は32767まで）。";
// A negative duration ends here: -10 s at 0.01 s is -1000 steps. A time step of 0 has its own
// sentence, kZeroTimeStep, as there is no quotient to judge.
const char* const kNoSteps = "解析時間と分割時間から求めたステップ数が0以下のため計算できません。";
const char* const kNoWaveChosen = "地震波ファイルが選択されていません。";
const char* const kZeroSteadyPeriod = "定常波周期が0のため計算できません。";
const char* const kTimerRange = "分割時間が大きすぎるため動画表示できません。";
const char* const kInputTooLarge = "入力された数値が大きすぎるため計算できません。";
const char* const kDiverged = "応答が発散したため計算できません。分割時間を小さくして下さい。";
const char* const kStiffnessTooSmall =
    "剛性が小さすぎるため計算できません（固有周期が長すぎて数値の範囲を超えます）。剛性を大きくして下さい。";
// The period is 2 pi sqrt(m / k), so only the ratio counts: more mass and less stiffness lengthen
// it alike, hence the two remedies.
const char* const kMassTooSmall =
    "質量が剛性に比べて小さすぎるため計算できません（固有周期が短すぎて数値の範囲を超えます）。"
    "質量を大きくするか剛性を小さくして下さい。";
const char* const kSteadyPeriodTooSmall = "定常波周期が小さすぎるため計算できません。定常波周期を大きくして下さい。";
// A sine of amplitude A and period T has a peak acceleration of A (2 pi / T)^2: 1 cm at 0.01 s is
// about 394800 cm/s2, and halving T makes it four times as large.
const char* const kSteadyGroundTooLarge =
    "定常波の最大変位に対して周期が短すぎ、地盤の加速度が大きすぎるため計算できません。"
    "最大変位を小さくするか定常波周期を長くして下さい。";
const char* const kWaveTimeStepTooLarge = "地震波ファイルの最初の数値（分割時間）が大きすぎるため計算できません。";
// The sentences from here to kNegativeDamping all report a response out of range, but each names a
// different input to change, where kDiverged names the time step. Swapping two would send the user
// to the wrong setting.
const char* const kWaveTooLarge =
    "地震波の加速度が大きすぎるため、応答が数値の範囲を超えました。地震波の倍率を小さくして下さい。";
const char* const kInitialDisplacementTooLarge =
    "初期変位が大きすぎるため、応答が数値の範囲を超えました。初期変位を小さくして下さい。";
const char* const kInitialVelocityTooLarge =
    "初期速度が大きすぎるため、応答が数値の範囲を超えました。初期速度を小さくして下さい。";
const char* const kSteadyWaveTooLarge =
    "定常波の最大値が大きすぎるため、応答が数値の範囲を超えました。定常波の最大値を小さくして下さい。";
const char* const kNegativeDamping =
    "減衰定数が負のため応答が増え続け、数値の範囲を超えました。減衰定数を0以上にして下さい。";
}  // namespace cause

namespace {

// No default: a key without its Japanese text does not compile.
const char* JapaneseText(MessageKey key) {
  using K = MessageKey;
  switch (key) {
    // Verbatim keeps its words in Message::text and Joined consists of its arguments, so neither
    // has a template. Count is no message; it is listed because the switch has no default.
    case K::Verbatim:
    case K::Joined:
    case K::Count:
      return "";

    case K::CannotAnalyseTitle: return "解析不能";
    case K::StabilityTitle: return "安定限界の超過";
    case K::SaveDataTitle: return "データの保存";
    case K::LaunchStateTitle: return "起動状態";
    case K::FileLaunchStateTitle: return "ファイルの起動状態";
    case K::NoSaveFolderTitle: return "保存先未選択";
    case K::WaveFileTitle: return "地震波ファイル";

    // Going through the cause constants keeps the catalog identical to what callers compare with,
    // so JapaneseKeyOf(cause::kZeroMass) finds ZeroMass. A literal typed here could drift from its
    // constant.
    case K::ZeroMass: return cause::kZeroMass;
    case K::ZeroStiffness: return cause::kZeroStiffness;
    case K::FullDamping: return cause::kFullDamping;
    case K::EqualModes: return cause::kEqualModes;
    case K::MixedSigns: return cause::kMixedSigns;
    case K::ZeroTimeStep: return cause::kZeroTimeStep;
    case K::TooManySteps: return cause::kTooManySteps;
    case K::NoSteps: return cause::kNoSteps;
    case K::NoWaveChosen: return cause::kNoWaveChosen;
    case K::ZeroSteadyPeriod: return cause::kZeroSteadyPeriod;
    case K::TimerRange: return cause::kTimerRange;
    case K::InputTooLarge: return cause::kInputTooLarge;
    case K::Diverged: return cause::kDiverged;
    case K::StiffnessTooSmall: return cause::kStiffnessTooSmall;
    case K::MassTooSmall: return cause::kMassTooSmall;
    case K::SteadyPeriodTooSmall: return cause::kSteadyPeriodTooSmall;
    case K::SteadyGroundTooLarge: return cause::kSteadyGroundTooLarge;
    case K::WaveTimeStepTooLarge: return cause::kWaveTimeStepTooLarge;
    case K::WaveTooLarge: return cause::kWaveTooLarge;
    case K::InitialDisplacementTooLarge: return cause::kInitialDisplacementTooLarge;
    case K::InitialVelocityTooLarge: return cause::kInitialVelocityTooLarge;
    case K::SteadyWaveTooLarge: return cause::kSteadyWaveTooLarge;
    case K::NegativeDamping: return cause::kNegativeDamping;

    // Argument {1} is itself a message, NaturalPeriodName or SecondNaturalPeriodName. With a step
    // of 0.5 s and T = 0.8 s the ratio {3} is 0.625, above the linear acceleration method's limit
    // of sqrt(3) / pi, about 0.551.
    case K::StabilityStopsRun:
      return "分割時間 Δt = {0} s は{1} T = {2} s に対して大きすぎます。\nΔt/T = {3} が線形加速度法の安定限界 {4}"
             " を超えているため、解が発散します。\n"
             "この条件では応答が数値の範囲を超えて発散し、結果を表示も保存もできないため、"
             "解析を中止します。分割時間を小さくして下さい。";
    // Uses the same five arguments in the same order as StabilityStopsRun, so one argument list
    // serves either key; keep the numbering of both in step.
    case K::StabilityAsksToRun:
      return "分割時間 Δt = {0} s は{1} T = {2} s に対して大きすぎます。\nΔt/T = {3} が線形加速度法の安定限界 {4}"
             " を超えているため、解が発散します。\n"
             "このまま解析を実行しますか？";
    case K::NaturalPeriodName: return "固有周期";
    case K::SecondNaturalPeriodName: return "二次固有周期";

    case K::AccuracyLine: return "変位の厳密解との差 最大 {0}　周期誤差{1}";
    case K::AccuracyUnknown: return "－";
    case K::AccuracyPeriodError: return " {0}";
    case K::AccuracyFirstModeError: return " {0}次 {1}";
    case K::AccuracyLaterModeError: return "　{0}次 {1}";
    case K::AccuracyDiverged: return "発散";

    case K::InputAccelerationCaption: return "入力加速度(cm/s2)";
    case K::InputDisplacementCaption: return "入力変位(cm)";
    case K::InputDisplacementName: return "入力変位";

    // The reasons down to WriteFailed are phrases without a full stop, since FileNotSaved sets its
    // reason {1} inside parentheses.
    case K::ReadOnlyFile: return "読み取り専用のファイルです";
    case K::FileInUse: return "別のソフトで使用中です";
    case K::FolderNotWritable: return "保存先のフォルダに書き込む権限がありません";
    case K::DriveReadOnly: return "保存先のドライブは読み取り専用です";
    case K::FolderMissing: return "保存先のフォルダが見つかりません";
    case K::DiskFull: return "ディスクの空き容量が足りません";
    case K::NameTooLong: return "ファイル名が長すぎます";
    case K::FolderOfSameName: return "同じ名前のフォルダがあります";
    case K::SpecialFileOfSameName: return "同じ名前の特殊なファイルがあります";
    case K::NameNotUsable: return "このファイル名は使えません";
    case K::WriteFailed: return "書き込みに失敗しました（エラー番号 {0}）";
    case K::FileNotSaved: return "ファイル「{0}」を保存できませんでした。（{1}）";
    case K::NumberTooLargeToWrite: return "大きすぎて書き出せない数値があります";
    case K::StepsBeyondHistory: return "ステップ数が時刻歴の範囲を超えています";
    case K::FileOpenElsewhere: return "このファイルは別のソフトで開いています。ファイルを閉じてください。";
    case K::NoSaveFolder: return "保存先が選択されていません。";
    // Differs from NoSaveFolder by the full stop alone. If the two were made equal, JapaneseKeyOf
    // would return NoSaveFolder for both, as it comes first in the enum.
    case K::NoSaveFolderPlain: return "保存先が選択されていません";

    case K::QuotedPath: return "「{0}」";
    case K::WaveUtf16:
      return "地震波ファイル「{0}」はUTF-16で保存されています。読めるのはUTF-8とShift_JIS（CP932）の"
             "ファイルです。どちらかで保存し直して下さい。";
    case K::WaveReadCancelled: return "地震波ファイル「{0}」の読み込みを取り消しました。";
    case K::WaveItemNotANumber: return "地震波ファイル「{0}」の{1}行目の項目「{2}」は数値ではありません。";
    case K::WaveTooManyNumbers: return "地震波ファイル「{0}」の数値が多すぎます（{1}個まで）。";
    case K::WaveNoNumbers: return "地震波ファイル「{0}」に数値がありません。";
    case K::WaveUnreadable: return "地震波ファイル「{0}」を読み込めません。";
    case K::WaveNotRead: return "地震波ファイル「{0}」を読み込めませんでした。";
    case K::WaveMissing: return "地震波ファイル「{0}」が見つかりません。";
    case K::WaveIsFolder: return "「{0}」はフォルダです。地震波ファイルを選んで下さい。";
    case K::WaveSpecialFile: return "「{0}」は地震波ファイルとして読めない特殊なファイルです。";
    case K::WaveFileTooLarge: return "地震波ファイル「{0}」が大きすぎます。";

    // The problem is {2} here but {1} in RecordProblem, which has no line number, so the two keys
    // need different argument lists. The problem's own sentence supplies the full stop.
    case K::RecordProblemAtLine: return "地震波ファイル「{0}」の{1}行目：{2}";
    case K::RecordProblem: return "地震波ファイル「{0}」：{1}";
    case K::NoAccelerations: return "加速度が1つもありません。";
    case K::ScaleNotANumber: return "倍率が数値ではありません。";
    case K::ScaledTooLarge: return "単位と倍率を掛けた加速度が大きすぎます。";
    case K::FrequencyNotPositive: return "サンプリング周波数（{0} Hz）が0以下です。";
    case K::StepFromTooLarge: return "{0}から求めた分割時間が大きすぎます。";
    // {0} is one of the source names below, passed as a message: SourceFirstNumber with -0.01
    // gives "最初の数値から求めた分割時間（-0.01秒）が0以下です。"
    case K::StepFromNotPositive: return "{0}から求めた分割時間（{1}秒）が0以下です。";
    case K::SourceSamplingFrequency: return "サンプリング周波数";
    case K::SourceFirstNumber: return "最初の数値";
    case K::SourceTimeColumn: return "時刻の列";
    case K::NoAccelerationAfterStep: return "分割時間（最初の数値）の後に加速度がありません。";
    case K::KnetHeadingMissing: return "見出し「{0}」がありません（K-NET/KiK-net形式の{1}行目）。";
    case K::FrequencyUnreadable: return "サンプリング周波数「{0}」が読めません。";
    case K::ScaleFactorUnreadable: return "スケールファクター「{0}」が読めません（例: 2000(gal)/8388608）。";
    case K::PeakUnreadable: return "最大加速度「{0}」が読めません。";
    case K::CountNotInteger: return "カウント値「{0}」が整数ではありません。";
    case K::NoRecordAfterHeader: return "見出しの後に記録がありません。";
    case K::At2HeaderIncomplete: return "AT2形式の見出し4行がそろっていません。";
    case K::UnitMissing: return "単位（「UNITS OF G」など）が書かれていません。";
    case K::UnitUnreadable: return "単位「{0}」が読めません。";
    case K::CountsUnreadable: return "値の数と時間間隔（NPTS, DT）が読めません（「{0}」）。";
    case K::NptsNotPositive: return "値の数 NPTS={0} が正の整数ではありません。";
    case K::ValueNotANumber: return "値「{0}」が数値ではありません。";
    case K::MoreValuesThanNpts: return "値が NPTS={0} より多くあります。";
    // The count read comes first and NPTS second, whereas MoreValuesThanNpts has NPTS as {0}.
    // Three values under NPTS=5 need the arguments 3, 5.
    case K::FewerValuesThanNpts: return "値が {0} 個しかありません（NPTS={1}）。";
    case K::ComponentLineMissing: return "成分名の行（NS,EW,UD など）がありません。";
    case K::ComponentLineMissingAt: return "成分名の行（NS,EW,UD など）がありません（「{0}」）。";
    case K::NoSamplingRate: return "見出しに SAMPLING RATE がありません。";
    case K::ComponentMissing: return "成分の番号 {0} はありません（{1}成分）。";
    case K::ValueCountMismatch: return "値が {0} 個あります（成分は {1} 個）。";
    case K::NoRecordAfterComponents: return "成分名の行の後に記録がありません。";
    case K::NoNumbers: return "数値がありません。";
    case K::NotTwoColumns: return "時刻と加速度の2列ではありません（{0}列）。";
    case K::TimeNotANumber: return "時刻「{0}」が数値ではありません。";
    case K::AccelerationNotANumber: return "加速度「{0}」が数値ではありません。";
    case K::TooFewTimes: return "時刻が2行以上ないため分割時間が決まりません。";
    case K::TimeNotIncreasing: return "時刻が増えていません（{0}秒の次が{1}秒）。";
    // {2} is the first interval, which the others are held to: times 0, 0.01, 0.03 give the
    // arguments 0.01, 0.03 and 0.01.
    case K::TimeStepUneven: return "時刻の間隔が一定ではありません（{0}秒の次が{1}秒、間隔は{2}秒のはず）。";
    case K::RecordTooLong:
      return "加速度が {0} 個（{1} 秒）あり、解析できる {2} 個（ステップ数 {3} まで）を超えています。";
    case K::PeakMismatch:
      return "換算した記録の最大値 {0} gal が見出しの最大加速度 {1} gal と一致しません。"
             "スケールファクターと記録を確かめて下さい。";
    case K::ReadAsNativeList:
      return "数値の並び（分割時間、加速度、…）として読みました。時刻と加速度の2列として読むには、1行目に見出し"
             "（例: time,acc）を付けて下さい。";
    case K::RecordCut: return "記録 {0} 秒のうち、解析できる最初の {1} 秒（{2} 個）だけを使います。";

    case K::FormatNative: return "分割時間と加速度の数値の並び";
    case K::FormatPeerAt2: return "PEER NGA（AT2）";
    case K::FormatKnet: return "K-NET/KiK-net ASCII";
    case K::FormatJmaCsv: return "気象庁 CSV";
    case K::FormatColumns: return "時刻と加速度の列";
    case K::UnitFromFile: return "ファイルのとおり";
    case K::UnitGal: return "cm/s²（gal）";
    case K::UnitMetresPerSecondSquared: return "m/s²";
    case K::UnitG: return "g";

    case K::SpectrumTitle: return "応答スペクトル";
    case K::SpectrumNeedsRecord:
      return "{0}\n応答スペクトルを表示するには、「地震波選択」で地震波ファイルを選ぶか、地震波か定常波で解析を行って下さい。";
    case K::SpectrumOfRun: return "前回の解析の地動加速度です。";
    case K::SpectrumOfChosen: return "「地震波選択」で選んだ地震波です。";
    case K::SpectrumChooseAnother:
      return "ほかの地震波の応答スペクトルは、「地震波選択」で選んでから、ツールメニューの「応答スペクトル」を"
             "開き直すと表示します。";
    case K::SpectrumSteadyAcceleration: return "定常波(加速度)";
    case K::SpectrumSteadyDisplacement: return "定常波(変位)";
    // {3} and {4} are one peak in two units. Filling the text converts nothing, so both must be
    // passed, such as 490.3 and 0.5.
    case K::SpectrumCaption: return "記録: {0}　時間刻み {1} s　{2} 個　最大地動加速度 {3} cm/s2 ({4} g)";
    case K::SpectrumDisplacementTab: return "変位 Sd";
    case K::SpectrumDisplacementTitle: return "相対変位応答スペクトル";
    case K::SpectrumPseudoVelocityTab: return "擬似速度 pSv";
    case K::SpectrumPseudoVelocityTitle: return "擬似速度応答スペクトル";
    case K::SpectrumPseudoAccelerationTab: return "擬似加速度 pSa";
    case K::SpectrumPseudoAccelerationTitle: return "擬似加速度応答スペクトル";
    case K::SpectrumAbsoluteAccelerationTab: return "絶対加速度 Sa";
    case K::SpectrumAbsoluteAccelerationTitle: return "絶対加速度応答スペクトル";
    case K::SpectrumNoGround: return "地動加速度の記録がないため応答スペクトルを計算できません。";
    case K::SpectrumPeriodRange: return "周期の範囲は {0} 秒以上 {1} 秒以下で、最短を最長より小さくして下さい。";
    case K::SpectrumPeriodCount: return "周期の個数は 2 以上 {0} 以下の整数にして下さい。";
    // The bounds match ComputeResponseSpectrum, which leaves its values at zero unless the ratio h
    // satisfies 0 <= h < 1; its free vibration divides by sqrt(1 - h^2), which is 0 at 100 %.
    case K::SpectrumDampingRange: return "減衰定数は 0 % 以上 100 % 未満にして下さい。";
    case K::SpectrumNoDamping: return "減衰定数を一つ以上入力して下さい。";
    case K::SpectrumSettingsWrong: return "設定に誤りがあるため、グラフは前回の計算のままです。";
    // SubstepsPerStep exceeds 1 only where the period is strictly below kStepsPerPeriod *
    // timeStep, hence "<" and not "≤". ComputeResponseSpectrum counts the resolvable ones in
    // refinedPeriods.
    case K::SpectrumRefinedNote: return "T < {0} s の {1} 周期は記録を細かい時間刻みに線形補間して計算";
    case K::SpectrumOneMassInvalid: return "建物の固有周期または減衰定数が正しくないため、建物の位置は示せません。";
    case K::SpectrumOneMassReading: return "建物: 固有周期 T = {0} s, 減衰定数 h = {1} %: ";
    case K::SpectrumOneMassPeak: return "前回の解析の最大変位 {0} cm, スペクトルの Sd {1} cm: 差 {2} %";
    case K::SpectrumOneMassRunToCompare: return "解析を行うと、その最大変位をここでスペクトルの Sd と比べます。";
    case K::SpectrumTwoMassInvalid: return "建物の固有周期を計算できないため、建物の位置は示せません。";
    // The mode number {0} appears three times, so mode 2 reads "2次: T2 = ..., h2 = ...". The
    // closing colon and space lead into whatever text is put after it.
    case K::SpectrumModeReading: return "{0}次: T{0} = {1} s, h{0} = {2} %, 刺激関数 (1層, 2層) = ({3}, {4}): ";
    // EstimateFloorPeaks forms both estimates: modal peaks 3 and 4 give an SRSS of 5, and with a
    // correlation of 0.1 a CQC of sqrt(25 + 2.4), about 5.23. With 3 and -4 the CQC falls to about
    // 4.75.
    case K::SpectrumFloorsCompared:
      return "各層の最大変位: 刺激関数 × Sd の二乗和平方根 (SRSS) と CQC による推定と前回の解析";
    case K::SpectrumFloorsEstimated: return "各層の最大変位の推定 (解析を行うと、その最大変位と比べます)";
    case K::SpectrumColumnAnalysis: return "解析 (cm)";
    case K::SpectrumColumnSrssDifference: return "差 SRSS (%)";
    case K::SpectrumColumnCqcDifference: return "差 CQC (%)";
    case K::SpectrumFirstStory: return "1層";
    case K::SpectrumSecondStory: return "2層";

    case K::ComparedSameInputs: return "同じ入力";
    case K::ComparedSeparator: return "、";
    case K::ComparedDuration: return "解析時間";
    case K::ComparedWavePeriod: return "定常波周期";
    case K::ComparedWaveAmplitude: return "定常波最大値";
    case K::ComparedInitialDisplacement: return "初期変位";
    case K::ComparedInitialVelocity: return "初期速度";
    case K::ComparedEarthquake: return "地震波 {0}";
  }
  // Reached only by a value that is no enumerator, such as a cast from a stray integer; running
  // off the end instead would be undefined behaviour.
  return "";
}

}  // namespace

// Declared after the unnamed namespace closes: inside it the name would have internal linkage and
// could not be bound to a definition in another translation unit.
std::string_view EnglishText(MessageKey key);

// Returns the template with its {n} still in place. The Japanese view points into string literals,
// so it stays valid for the whole run.
std::string_view CatalogText(MessageKey key, Language language) {
  switch (language) {
    case Language::Japanese:
      break;
    case Language::English:
      return EnglishText(key);
  }
  // Japanese breaks out of the switch to here, as does any value that is no enumerator, so
  // Japanese is also the fallback.
  return JapaneseText(key);
}

// Compares whole templates in enum order, whatever the current language. A sentence with its
// arguments filled in finds no key, since the template still holds {0}; empty text gives Verbatim.
MessageKey JapaneseKeyOf(std::string_view text) {
  // Relies on the enumerators running from 0 without gaps and on Count staying last: a key added
  // after Count would never be found.
  for (int k = 0; k < static_cast<int>(MessageKey::Count); ++k) {
    const auto key = static_cast<MessageKey>(k);
    if (key != MessageKey::Verbatim && key != MessageKey::Joined && JapaneseText(key) == text) return key;
  }
  return MessageKey::Verbatim;
}

}  // namespace sway
