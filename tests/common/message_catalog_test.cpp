// Every key of the Japanese catalog rendered with sample arguments against the texts the programs have always
// shown, character for character; the table was written from the sentences as they stood in the code.
#include "common/messages/message.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/messages/outcome.h"
#include "common/run/run_checks.h"
#include "duosway/analysis.h"
#include "duosway/session.h"
#include "support/japanese_text.h"

namespace sway {
namespace {

using K = MessageKey;
using testing::JapaneseCharacterIn;

// One row pairs a message, with its sample arguments, and the whole text it must render to. The
// row names no language: the Japanese table and the English cases share this type, and each loop
// passes the language itself.
struct Expected {
  // A bare key converts to a message without arguments, so {K::DiskFull, "..."} is enough for a
  // fixed sentence. A sentence with placeholders needs the inner braces, as in {{K::WriteFailed,
  // {"5"}}, "..."}.
  Message message;
  // Compared as a complete string, so spaces, full-width spaces and \n count too.
  std::string text;
};

// Returns the same table on each call; it is built on the first one. An argument may be plain
// text, another key or a whole message, and the last two are rendered before they are put in. A
// new key needs a row here, or EveryKeyRendersTodaysJapaneseText fails, even if it already serves
// as an argument in another row. A key may have several rows, as AccuracyLine has for a single
// period error and for one per mode.
const std::vector<Expected>& Table() {
  static const std::vector<Expected> table = {
      {K::CannotAnalyseTitle, "解析不能"},
      {K::StabilityTitle, "安定限界の超過"},
      {K::SaveDataTitle, "データの保存"},
      {K::LaunchStateTitle, "起動状態"},
      {K::FileLaunchStateTitle, "ファイルの起動状態"},
      {K::NoSaveFolderTitle, "保存先未選択"},
      {K::WaveFileTitle, "地震波ファイル"},

      {K::ZeroMass, "質量が0のため計算できません。"},
      {K::ZeroStiffness, "剛性が0のため計算できません。"},
      {K::FullDamping, "減衰定数が100%以上のため計算できません。"},
      {K::EqualModes, "1次と2次の減衰固有円振動数が等しいため計算できません。"},
      {K::MixedSigns, "剛性と質量の符号が合わないため固有周期を計算できません。"},
      {K::ZeroTimeStep, "分割時間が0のため計算できません。"},
      {K::TooManySteps, "解析時間÷分割時間が大きすぎるため計算できません（ステップ数は32767まで）。"},
      {K::NoSteps, "解析時間と分割時間から求めたステップ数が0以下のため計算できません。"},
      {K::NoWaveChosen, "地震波ファイルが選択されていません。"},
      {K::ZeroSteadyPeriod, "定常波周期が0のため計算できません。"},
      {K::TimerRange, "分割時間が大きすぎるため動画表示できません。"},
      {K::InputTooLarge, "入力された数値が大きすぎるため計算できません。"},
      {K::Diverged, "応答が発散したため計算できません。分割時間を小さくして下さい。"},
      {K::StiffnessTooSmall,
       "剛性が小さすぎるため計算できません（固有周期が長すぎて数値の範囲を超えます）。剛性を大きくして下さい。"},
      {K::MassTooSmall,
       "質量が剛性に比べて小さすぎるため計算できません（固有周期が短すぎて数値の範囲を超えます）。"
       "質量を大きくするか剛性を小さくして下さい。"},
      {K::SteadyPeriodTooSmall, "定常波周期が小さすぎるため計算できません。定常波周期を大きくして下さい。"},
      {K::SteadyGroundTooLarge,
       "定常波の最大変位に対して周期が短すぎ、地盤の加速度が大きすぎるため計算できません。"
       "最大変位を小さくするか定常波周期を長くして下さい。"},
      {K::WaveTimeStepTooLarge, "地震波ファイルの最初の数値（分割時間）が大きすぎるため計算できません。"},
      {K::WaveTooLarge, "地震波の加速度が大きすぎるため、応答が数値の範囲を超えました。地震波の倍率を小さくして下さい。"},
      {K::InitialDisplacementTooLarge,
       "初期変位が大きすぎるため、応答が数値の範囲を超えました。初期変位を小さくして下さい。"},
      {K::InitialVelocityTooLarge,
       "初期速度が大きすぎるため、応答が数値の範囲を超えました。初期速度を小さくして下さい。"},
      {K::SteadyWaveTooLarge,
       "定常波の最大値が大きすぎるため、応答が数値の範囲を超えました。定常波の最大値を小さくして下さい。"},
      {K::NegativeDamping, "減衰定数が負のため応答が増え続け、数値の範囲を超えました。減衰定数を0以上にして下さい。"},

      {{K::StabilityStopsRun, {"0.15", K::SecondNaturalPeriodName, "0.25", "0.6", "0.5513"}},
       "分割時間 Δt = 0.15 s は二次固有周期 T = 0.25 s に対して大きすぎます。\nΔt/T = 0.6 が線形加速度法の安定限界 "
       "0.5513 を超えているため、解が発散します。\nこの条件では応答が数値の範囲を超えて発散し、結果を表示も保存も"
       "できないため、解析を中止します。分割時間を小さくして下さい。"},
      {{K::StabilityAsksToRun, {"0.6", K::NaturalPeriodName, "1", "0.6", "0.5513"}},
       "分割時間 Δt = 0.6 s は固有周期 T = 1 s に対して大きすぎます。\nΔt/T = 0.6 が線形加速度法の安定限界 0.5513 "
       "を超えているため、解が発散します。\nこのまま解析を実行しますか？"},
      {K::NaturalPeriodName, "固有周期"},
      {K::SecondNaturalPeriodName, "二次固有周期"},

      {{K::AccuracyLine, {"5.00 %", Message{K::AccuracyPeriodError, {"+0.0164 %"}}}},
       "変位の厳密解との差 最大 5.00 %　周期誤差 +0.0164 %"},
      {{K::AccuracyLine,
        {K::AccuracyUnknown, Joined({Message{K::AccuracyFirstModeError, {"1", "+1.60 %"}},
                                     Message{K::AccuracyLaterModeError, {"2", K::AccuracyDiverged}}})}},
       "変位の厳密解との差 最大 －　周期誤差 1次 +1.60 %　2次 発散"},
      {K::AccuracyUnknown, "－"},
      {{K::AccuracyPeriodError, {"-0.5 %"}}, " -0.5 %"},
      {{K::AccuracyFirstModeError, {"1", "+0.1 %"}}, " 1次 +0.1 %"},
      {{K::AccuracyLaterModeError, {"2", "+0.2 %"}}, "　2次 +0.2 %"},
      {K::AccuracyDiverged, "発散"},

      {K::InputAccelerationCaption, "入力加速度(cm/s2)"},
      {K::InputDisplacementCaption, "入力変位(cm)"},
      {K::InputDisplacementName, "入力変位"},

      {K::ReadOnlyFile, "読み取り専用のファイルです"},
      {K::FileInUse, "別のソフトで使用中です"},
      {K::FolderNotWritable, "保存先のフォルダに書き込む権限がありません"},
      {K::DriveReadOnly, "保存先のドライブは読み取り専用です"},
      {K::FolderMissing, "保存先のフォルダが見つかりません"},
      {K::DiskFull, "ディスクの空き容量が足りません"},
      {K::NameTooLong, "ファイル名が長すぎます"},
      {K::FolderOfSameName, "同じ名前のフォルダがあります"},
      {K::SpecialFileOfSameName, "同じ名前の特殊なファイルがあります"},
      {K::NameNotUsable, "このファイル名は使えません"},
      {{K::WriteFailed, {"5"}}, "書き込みに失敗しました（エラー番号 5）"},
      {{K::FileNotSaved, {"/tmp/a(厳密解).csv", K::DiskFull}},
       "ファイル「/tmp/a(厳密解).csv」を保存できませんでした。（ディスクの空き容量が足りません）"},
      {K::NumberTooLargeToWrite, "大きすぎて書き出せない数値があります"},
      {K::StepsBeyondHistory, "ステップ数が時刻歴の範囲を超えています"},
      {K::FileOpenElsewhere, "このファイルは別のソフトで開いています。ファイルを閉じてください。"},
      {K::NoSaveFolder, "保存先が選択されていません。"},
      {K::NoSaveFolderPlain, "保存先が選択されていません"},

      {{K::QuotedPath, {"w.csv"}}, "「w.csv」"},
      {{K::WaveUtf16, {"w.csv"}},
       "地震波ファイル「w.csv」はUTF-16で保存されています。読めるのはUTF-8とShift_JIS（CP932）のファイルです。"
       "どちらかで保存し直して下さい。"},
      {{K::WaveReadCancelled, {"w.csv"}}, "地震波ファイル「w.csv」の読み込みを取り消しました。"},
      {{K::WaveItemNotANumber, {"w.csv", "3", "abc"}}, "地震波ファイル「w.csv」の3行目の項目「abc」は数値ではありません。"},
      {{K::WaveTooManyNumbers, {"w.csv", "32766"}}, "地震波ファイル「w.csv」の数値が多すぎます（32766個まで）。"},
      {{K::WaveNoNumbers, {"w.csv"}}, "地震波ファイル「w.csv」に数値がありません。"},
      {{K::WaveUnreadable, {"w.csv"}}, "地震波ファイル「w.csv」を読み込めません。"},
      {{K::WaveNotRead, {"w.csv"}}, "地震波ファイル「w.csv」を読み込めませんでした。"},
      {{K::WaveMissing, {"w.csv"}}, "地震波ファイル「w.csv」が見つかりません。"},
      {{K::WaveIsFolder, {"d"}}, "「d」はフォルダです。地震波ファイルを選んで下さい。"},
      {{K::WaveSpecialFile, {"p"}}, "「p」は地震波ファイルとして読めない特殊なファイルです。"},
      {{K::WaveFileTooLarge, {"w.csv"}}, "地震波ファイル「w.csv」が大きすぎます。"},

      {{K::RecordProblemAtLine, {"w.csv", "11", K::NoNumbers}}, "地震波ファイル「w.csv」の11行目：数値がありません。"},
      {{K::RecordProblem, {"w.csv", K::NoAccelerations}}, "地震波ファイル「w.csv」：加速度が1つもありません。"},
      {K::NoAccelerations, "加速度が1つもありません。"},
      {K::ScaleNotANumber, "倍率が数値ではありません。"},
      {K::ScaledTooLarge, "単位と倍率を掛けた加速度が大きすぎます。"},
      {{K::FrequencyNotPositive, {"-100"}}, "サンプリング周波数（-100 Hz）が0以下です。"},
      {{K::StepFromTooLarge, {K::SourceSamplingFrequency}}, "サンプリング周波数から求めた分割時間が大きすぎます。"},
      {{K::StepFromNotPositive, {K::SourceFirstNumber, "-0.01"}}, "最初の数値から求めた分割時間（-0.01秒）が0以下です。"},
      {K::SourceSamplingFrequency, "サンプリング周波数"},
      {K::SourceFirstNumber, "最初の数値"},
      {K::SourceTimeColumn, "時刻の列"},
      {K::NoAccelerationAfterStep, "分割時間（最初の数値）の後に加速度がありません。"},
      {{K::KnetHeadingMissing, {"Origin Time", "1"}}, "見出し「Origin Time」がありません（K-NET/KiK-net形式の1行目）。"},
      {{K::FrequencyUnreadable, {"100x"}}, "サンプリング周波数「100x」が読めません。"},
      {{K::ScaleFactorUnreadable, {"2000"}}, "スケールファクター「2000」が読めません（例: 2000(gal)/8388608）。"},
      {{K::PeakUnreadable, {"x"}}, "最大加速度「x」が読めません。"},
      {{K::CountNotInteger, {"1.5"}}, "カウント値「1.5」が整数ではありません。"},
      {K::NoRecordAfterHeader, "見出しの後に記録がありません。"},
      {K::At2HeaderIncomplete, "AT2形式の見出し4行がそろっていません。"},
      {K::UnitMissing, "単位（「UNITS OF G」など）が書かれていません。"},
      {{K::UnitUnreadable, {"KG"}}, "単位「KG」が読めません。"},
      {{K::CountsUnreadable, {"NPTS= x"}}, "値の数と時間間隔（NPTS, DT）が読めません（「NPTS= x」）。"},
      {{K::NptsNotPositive, {"-3"}}, "値の数 NPTS=-3 が正の整数ではありません。"},
      {{K::ValueNotANumber, {"x"}}, "値「x」が数値ではありません。"},
      {{K::MoreValuesThanNpts, {"4"}}, "値が NPTS=4 より多くあります。"},
      {{K::FewerValuesThanNpts, {"3", "4"}}, "値が 3 個しかありません（NPTS=4）。"},
      {K::ComponentLineMissing, "成分名の行（NS,EW,UD など）がありません。"},
      {{K::ComponentLineMissingAt, {"1,2"}}, "成分名の行（NS,EW,UD など）がありません（「1,2」）。"},
      {K::NoSamplingRate, "見出しに SAMPLING RATE がありません。"},
      {{K::ComponentMissing, {"4", "3"}}, "成分の番号 4 はありません（3成分）。"},
      {{K::ValueCountMismatch, {"2", "3"}}, "値が 2 個あります（成分は 3 個）。"},
      {K::NoRecordAfterComponents, "成分名の行の後に記録がありません。"},
      {K::NoNumbers, "数値がありません。"},
      {{K::NotTwoColumns, {"3"}}, "時刻と加速度の2列ではありません（3列）。"},
      {{K::TimeNotANumber, {"t"}}, "時刻「t」が数値ではありません。"},
      {{K::AccelerationNotANumber, {"a"}}, "加速度「a」が数値ではありません。"},
      {K::TooFewTimes, "時刻が2行以上ないため分割時間が決まりません。"},
      {{K::TimeNotIncreasing, {"0.02", "0.01"}}, "時刻が増えていません（0.02秒の次が0.01秒）。"},
      {{K::TimeStepUneven, {"0.02", "0.05", "0.01"}},
       "時刻の間隔が一定ではありません（0.02秒の次が0.05秒、間隔は0.01秒のはず）。"},
      {{K::RecordTooLong, {"40000", "400", "32765", "32767"}},
       "加速度が 40000 個（400 秒）あり、解析できる 32765 個（ステップ数 32767 まで）を超えています。"},
      {{K::PeakMismatch, {"100.0", "120.0"}},
       "換算した記録の最大値 100.0 gal が見出しの最大加速度 120.0 gal と一致しません。"
       "スケールファクターと記録を確かめて下さい。"},
      {K::ReadAsNativeList,
       "数値の並び（分割時間、加速度、…）として読みました。時刻と加速度の2列として読むには、1行目に見出し"
       "（例: time,acc）を付けて下さい。"},
      {{K::RecordCut, {"400", "327.65", "32765"}}, "記録 400 秒のうち、解析できる最初の 327.65 秒（32765 個）だけを使います。"},

      {K::FormatNative, "分割時間と加速度の数値の並び"},
      {K::FormatPeerAt2, "PEER NGA（AT2）"},
      {K::FormatKnet, "K-NET/KiK-net ASCII"},
      {K::FormatJmaCsv, "気象庁 CSV"},
      {K::FormatColumns, "時刻と加速度の列"},
      {K::UnitFromFile, "ファイルのとおり"},
      {K::UnitGal, "cm/s²（gal）"},
      {K::UnitMetresPerSecondSquared, "m/s²"},
      {K::UnitG, "g"},

      {K::SpectrumTitle, "応答スペクトル"},
      {{K::SpectrumNeedsRecord, {K::NoWaveChosen}},
       "地震波ファイルが選択されていません。\n応答スペクトルを表示するには、「地震波選択」で地震波ファイルを選ぶか、"
       "地震波か定常波で解析を行って下さい。"},
      {K::SpectrumOfRun, "前回の解析の地動加速度です。"},
      {K::SpectrumOfChosen, "「地震波選択」で選んだ地震波です。"},
      {K::SpectrumChooseAnother,
       "ほかの地震波の応答スペクトルは、「地震波選択」で選んでから、ツールメニューの「応答スペクトル」を開き直すと"
       "表示します。"},
      {K::SpectrumSteadyAcceleration, "定常波(加速度)"},
      {K::SpectrumSteadyDisplacement, "定常波(変位)"},
      {{K::SpectrumCaption, {"w.csv", "0.01", "3", "100", "0.102"}},
       "記録: w.csv　時間刻み 0.01 s　3 個　最大地動加速度 100 cm/s2 (0.102 g)"},
      {K::SpectrumDisplacementTab, "変位 Sd"},
      {K::SpectrumDisplacementTitle, "相対変位応答スペクトル"},
      {K::SpectrumPseudoVelocityTab, "擬似速度 pSv"},
      {K::SpectrumPseudoVelocityTitle, "擬似速度応答スペクトル"},
      {K::SpectrumPseudoAccelerationTab, "擬似加速度 pSa"},
      {K::SpectrumPseudoAccelerationTitle, "擬似加速度応答スペクトル"},
      {K::SpectrumAbsoluteAccelerationTab, "絶対加速度 Sa"},
      {K::SpectrumAbsoluteAccelerationTitle, "絶対加速度応答スペクトル"},
      {K::SpectrumNoGround, "地動加速度の記録がないため応答スペクトルを計算できません。"},
      {{K::SpectrumPeriodRange, {"0.005", "50"}}, "周期の範囲は 0.005 秒以上 50 秒以下で、最短を最長より小さくして下さい。"},
      {{K::SpectrumPeriodCount, {"1000"}}, "周期の個数は 2 以上 1000 以下の整数にして下さい。"},
      {K::SpectrumDampingRange, "減衰定数は 0 % 以上 100 % 未満にして下さい。"},
      {K::SpectrumNoDamping, "減衰定数を一つ以上入力して下さい。"},
      {K::SpectrumSettingsWrong, "設定に誤りがあるため、グラフは前回の計算のままです。"},
      {{K::SpectrumRefinedNote, {"0.1", "12"}}, "T < 0.1 s の 12 周期は記録を細かい時間刻みに線形補間して計算"},
      {K::SpectrumOneMassInvalid, "建物の固有周期または減衰定数が正しくないため、建物の位置は示せません。"},
      {{K::SpectrumOneMassReading, {"0.5", "2"}}, "建物: 固有周期 T = 0.5 s, 減衰定数 h = 2 %: "},
      {{K::SpectrumOneMassPeak, {"1.2", "1.1", "-8.33"}}, "前回の解析の最大変位 1.2 cm, スペクトルの Sd 1.1 cm: 差 -8.33 %"},
      {K::SpectrumOneMassRunToCompare, "解析を行うと、その最大変位をここでスペクトルの Sd と比べます。"},
      {K::SpectrumTwoMassInvalid, "建物の固有周期を計算できないため、建物の位置は示せません。"},
      {{K::SpectrumModeReading, {"2", "0.25", "2", "0.3", "-0.2"}},
       "2次: T2 = 0.25 s, h2 = 2 %, 刺激関数 (1層, 2層) = (0.3, -0.2): "},
      {K::SpectrumFloorsCompared, "各層の最大変位: 刺激関数 × Sd の二乗和平方根 (SRSS) と CQC による推定と前回の解析"},
      {K::SpectrumFloorsEstimated, "各層の最大変位の推定 (解析を行うと、その最大変位と比べます)"},
      {K::SpectrumColumnAnalysis, "解析 (cm)"},
      {K::SpectrumColumnSrssDifference, "差 SRSS (%)"},
      {K::SpectrumColumnCqcDifference, "差 CQC (%)"},
      {K::SpectrumFirstStory, "1層"},
      {K::SpectrumSecondStory, "2層"},
      {K::ComparedSameInputs, "同じ入力"},
      {K::ComparedSeparator, "、"},
      {K::ComparedDuration, "解析時間"},
      {K::ComparedWavePeriod, "定常波周期"},
      {K::ComparedWaveAmplitude, "定常波最大値"},
      {K::ComparedInitialDisplacement, "初期変位"},
      {K::ComparedInitialVelocity, "初期速度"},
      {{K::ComparedEarthquake, {Message("kobe.csv")}}, "地震波 kobe.csv"},
  };
  return table;
}

// Keys without a fixed sentence of their own, which the loops over the catalog must skip.
// Verbatim, for instance, is the key of a refusal whose sentence matches no entry, so its text
// comes from the caller. A key added here loses both the Japanese and the English completeness
// check.
bool Structural(MessageKey key) { return key == K::Verbatim || key == K::Joined; }

// Works in two passes: the first renders the rows and notes their keys, the second walks the whole
// enumeration to find keys without text or without a row. The second pass is what makes a
// forgotten row fail; the first alone would pass with an empty table.
TEST(MessageCatalog, EveryKeyRendersTodaysJapaneseText) {
  // A set, because a key with two rows, such as AccuracyLine, needs to be noted just once.
  std::set<MessageKey> rendered;
  for (const Expected& e : Table()) {
    // The key is printed as its number; to find the name, count the enumerators of MessageKey from
    // 0.
    EXPECT_EQ(MessageText(e.message, Language::Japanese), e.text) << static_cast<int>(e.message.key);
    // Notes the outer key only. NaturalPeriodName inside the StabilityAsksToRun row does not count
    // as covered, which is why it has a row of its own.
    rendered.insert(e.message.key);
  }
  // Relies on the enumerators running from 0 without gaps and on Count staying last. A key placed
  // after Count would never be visited, and a gap would be reported as a key without text.
  for (int k = 0; k < static_cast<int>(K::Count); ++k) {
    const auto key = static_cast<MessageKey>(k);
    if (Structural(key)) continue;
    // Looks at the raw catalog entry, with its placeholders unfilled, so an entry left empty is
    // reported as such even when the key has no row either.
    EXPECT_FALSE(CatalogText(key, Language::Japanese).empty()) << "key " << k << " has no Japanese text";
    EXPECT_TRUE(rendered.count(key)) << "key " << k << " is missing from the table of expected texts";
  }
}

// A failure built from a message keeps two things: the text rendered at once in the current
// language, and the cause it was rendered from. The stored strings are checked first, then the
// rendering from the cause, which must agree with them as long as the language is the same.
TEST(MessageCatalog, AFailureByItsCauseCarriesTheTextAndCanBeRenderedAgain) {
  const Outcome outcome = Outcome::Failure(Message{K::WaveMissing, {"w.csv"}}, K::CannotAnalyseTitle,
                                           MessageIcon::Information);
  // An Outcome converts to bool and is false for a failure.
  EXPECT_FALSE(outcome);
  EXPECT_EQ(outcome.message, "地震波ファイル「w.csv」が見つかりません。");
  EXPECT_EQ(outcome.title, "解析不能");
  EXPECT_EQ(outcome.icon, MessageIcon::Information);
  // The key must survive next to the finished text, since rendering in another language later
  // starts from it and not from the stored sentence.
  EXPECT_EQ(outcome.cause.key, K::WaveMissing);
  EXPECT_EQ(MessageText(outcome, Language::Japanese), outcome.message);
  EXPECT_EQ(TitleText(outcome, Language::Japanese), outcome.title);

  // A window's own composed text stands as it is.
  const Outcome composed = Outcome::Failure("PNG 画像を作れませんでした。", "応答スペクトルの保存");
  // This failure was made from two plain strings, so there is no catalog entry to render, and both
  // calls must hand back what was stored.
  EXPECT_EQ(MessageText(composed, Language::Japanese), composed.message);
  EXPECT_EQ(TitleText(composed, Language::Japanese), composed.title);
}

// A refusal named by its sentence (as the windows name them) still knows its key.
TEST(MessageCatalog, ARefusalBySentenceFindsItsKey) {
  // Two sentences that belong to keys and one that belongs to none, so both the match and the
  // fallback of the lookup are covered.
  const struct {
    const char* sentence;
    MessageKey key;
  } cases[] = {{cause::kZeroMass, K::ZeroMass}, {cause::kNegativeDamping, K::NegativeDamping},
               {"どこにもない文", K::Verbatim}};
  for (const auto& c : cases) {
    // Refusal gets nothing but the sentence and has to find the key by the text. The constants in
    // cause must therefore equal the Japanese catalog entries; a wording changed in one place
    // alone would turn the key into Verbatim.
    const Outcome refusal = Refusal(c.sentence);
    EXPECT_EQ(refusal.cause.key, c.key) << c.sentence;
    // The sentence is kept unchanged whether or not a key was found, and the title is the same in
    // both cases.
    EXPECT_EQ(refusal.message, c.sentence);
    EXPECT_EQ(refusal.title, "解析不能");
  }
}

// The {n} a text holds, in order of appearance; a translation may move them but neither drop nor add one.
std::multiset<std::string> Placeholders(std::string_view text) {
  // A multiset compares without regard to order but still counts repeats, so "{1} after {0}, {1}"
  // equals any text holding {0} once and {1} twice, and differs from one holding {1} once.
  std::multiset<std::string> found;
  // The bound is written as at + 2 < size because size() - 2 is unsigned and would wrap to a huge
  // number for an empty or one-character text.
  for (std::size_t at = 0; at + 2 < text.size(); ++at) {
    // Only a single digit between braces counts, so {0} to {9} are found and {10} is not. Working
    // on bytes is fine in UTF-8 text: the bytes of a Japanese character are all 0x80 or above and
    // cannot be taken for a brace or a digit.
    if (text[at] == '{' && text[at + 2] == '}' && text[at + 1] >= '0' && text[at + 1] <= '9') {
      found.insert(std::string(text.substr(at, 3)));
    }
  }
  return found;
}

// Compares the raw entries of the two languages, with no arguments filled in, so a new key is
// covered without adding a row anywhere.
TEST(EnglishCatalog, EveryKeyHasEnglishWithTheJapanesePlaceholders) {
  for (int k = 0; k < static_cast<int>(K::Count); ++k) {
    const auto key = static_cast<MessageKey>(k);
    if (Structural(key)) continue;
    const std::string_view english = CatalogText(key, Language::English);
    const std::string_view japanese = CatalogText(key, Language::Japanese);
    EXPECT_FALSE(english.empty()) << "key " << k << " has no English";
    // A placeholder dropped in English would silently lose an argument, such as the line number of
    // a faulty item, and no other check here would notice it for a key without an English sample.
    EXPECT_EQ(Placeholders(english), Placeholders(japanese)) << "key " << k << ": " << english;
    // The helper returns the first Japanese character it finds, or 0 if there is none. This holds
    // for the catalog text only; a rendered message may well contain Japanese from an argument
    // such as a file name.
    EXPECT_EQ(JapaneseCharacterIn(english), 0U) << "key " << k << ": " << english;
  }
}

// Checks the two helpers themselves. If either found nothing in any text, the loop over the
// English catalog would pass without testing anything.
TEST(EnglishCatalog, TheCheckFindsJapaneseButAllowsTheSignsOfUnits) {
  EXPECT_EQ(JapaneseCharacterIn("cm/s² µm ×2 0.5–1 Δt/T"), 0U);
  // Full-width Latin letters count as Japanese although they read as "kg", so units in English
  // texts must use the ordinary letters.
  EXPECT_EQ(JapaneseCharacterIn("mass ｋｇ"), U'ｋ');
  EXPECT_EQ(JapaneseCharacterIn("質量"), U'質');
  EXPECT_EQ(JapaneseCharacterIn("「w」"), U'「');
  // The single-character ㎝ is refused as well; the unit has to be written as the two letters c and
  // m.
  EXPECT_EQ(JapaneseCharacterIn("10 ㎝"), U'㎝');
  EXPECT_EQ(Placeholders("{1} after {0}, {1}"), (std::multiset<std::string>{"{0}", "{1}", "{1}"}));
}

// Samples of what the placeholder check cannot see: word order, nesting and arguments that must
// stay as they are. TimeStepUneven takes 0.02, 0.05, 0.01 in both languages, but English names
// 0.05 before 0.02, so arguments have to be placed by number and not by position. In
// RecordProblemAtLine the language must reach two levels down, through StepFromNotPositive to
// SourceFirstNumber. The path in FileNotSaved keeps its Japanese characters, since plain text is
// not translated.
TEST(EnglishCatalog, MessagesWithTheirArgumentsReadAsWritten) {
  const Expected cases[] = {
      {{K::StabilityAsksToRun, {"0.6", K::NaturalPeriodName, "1", "0.6", "0.5513"}},
       "The time step Δt = 0.6 s is too large for the natural period T = 1 s.\nΔt/T = 0.6 exceeds the linear "
       "acceleration method's stability limit 0.5513, so the solution diverges.\nRun the analysis anyway?"},
      {{K::AccuracyLine,
        {K::AccuracyUnknown, Joined({Message{K::AccuracyFirstModeError, {"1", "+1.60 %"}},
                                     Message{K::AccuracyLaterModeError, {"2", K::AccuracyDiverged}}})}},
       "Displacement vs. exact solution: max –; period error T1 +1.60 %, T2 diverged"},
      {{K::FileNotSaved, {"/tmp/a(厳密解).csv", K::DiskFull}},
       "The file \"/tmp/a(厳密解).csv\" could not be saved (not enough free disk space)."},
      {{K::RecordProblemAtLine, {"w.csv", "11", Message{K::StepFromNotPositive, {K::SourceFirstNumber, "-0.01"}}}},
       "Wave file \"w.csv\", line 11: The time step from the first number (-0.01 s) is 0 or less."},
      {{K::WaveItemNotANumber, {"w.csv", "3", "abc"}}, "Item \"abc\" on line 3 of the wave file \"w.csv\" is not a number."},
      {{K::TimeStepUneven, {"0.02", "0.05", "0.01"}},
       "The time interval is not constant (0.05 s after 0.02 s, where the interval should be 0.01 s)."},
  };
  for (const Expected& e : cases) EXPECT_EQ(MessageText(e.message, Language::English), e.text);
}

// A refusal the run makes in Japanese renders again in English from its keys, and the other way round.
TEST(EnglishCatalog, ARunsRefusalRendersInEitherLanguage) {
  duosway::AnalysisState state;
  ControlTexts texts = duosway::StartupTexts();
  // Starts from the start-up inputs and changes this one text, so that the zero mass is what the
  // run refuses.
  texts["txtM1"] = "0";
  const RunResult run = duosway::RunAnalysis(state, texts, ExcitationKind::InitialDisplacement, {});
  // Stops here if the run succeeds, because the message and title checked below have meaning only
  // for a refusal.
  ASSERT_FALSE(run);
  // The run names no language, so its stored message is in the current one, which must still be
  // Japanese at this point.
  EXPECT_EQ(run.message, cause::kZeroMass);
  EXPECT_EQ(MessageText(run, Language::English), "Cannot compute: the mass is 0.");
  EXPECT_EQ(TitleText(run, Language::English), "Analysis not possible");

  // The current language is shared state that outlives this test. It is set back right after the
  // run, before any check, so that later tests find Japanese again.
  SetCurrentLanguage(Language::English);
  const RunResult english = duosway::RunAnalysis(state, texts, ExcitationKind::InitialDisplacement, {});
  SetCurrentLanguage(Language::Japanese);
  // Read after the switch back to Japanese: the stored text stays English because it was rendered
  // during the run, while the calls below with an explicit language render anew from the key.
  EXPECT_EQ(english.message, "Cannot compute: the mass is 0.");
  EXPECT_EQ(english.title, "Analysis not possible");
  EXPECT_EQ(MessageText(english, Language::Japanese), cause::kZeroMass);
  EXPECT_EQ(TitleText(english, Language::Japanese), "解析不能");
}

// A save's names and bytes do not follow the language: the run, the files and their composing all in one.
TEST(EnglishCatalog, ASavesFilesAreTheSameInEitherLanguage) {
  // The language is set before the session is created, so creating it, running it and composing
  // its files all happen under that language. Each call has its own session, and nothing of the
  // first run reaches the second.
  const auto save = [](Language language) {
    SetCurrentLanguage(language);
    duosway::Session session;
    session.SetExact(true);
    session.SetDestination("/tmp/catalog/run");
    const ControlTexts texts = duosway::StartupTexts();
    const RunResult run = session.Run(texts, ExcitationKind::SteadyDisplacement, false, {});
    std::vector<FileContent> contents;
    // Comes after the run, whose results the files hold, and takes the same texts as the run did.
    const Outcome composed = ComposeFiles(session.Files(texts), contents);
    // Set back before the check and the return, so the next call and later tests start from
    // Japanese.
    SetCurrentLanguage(Language::Japanese);
    // EXPECT and not ASSERT: a fatal GoogleTest assertion returns without a value, which does not
    // compile in a lambda that returns the contents.
    EXPECT_TRUE(run && composed);
    return contents;
  };
  const std::vector<FileContent> japanese = save(Language::Japanese);
  const std::vector<FileContent> english = save(Language::English);
  // The fixed count keeps two empty results from passing as equal, and the equal sizes make the
  // shared index of the loop below valid. Both are fatal for that reason.
  ASSERT_EQ(japanese.size(), 3u);
  ASSERT_EQ(english.size(), japanese.size());
  for (std::size_t i = 0; i < japanese.size(); ++i) {
    EXPECT_EQ(english[i].path, japanese[i].path);
    // Written as a plain comparison so that a failure prints the path rather than the contents of
    // both files.
    EXPECT_TRUE(english[i].bytes == japanese[i].bytes) << japanese[i].path;
  }
}


// The values are passed in as arguments, so the rules can be tested without touching the
// environment of the process. The order is that of gettext: the LANGUAGE list, then LC_ALL,
// LC_MESSAGES and LANG. Japanese is the answer when nothing is set and for locales that are
// neither Japanese nor English, such as de_DE or C.
TEST(LanguageOfLocale, TheFirstVariableSetDecides) {
  struct Case {
    // A list separated by colons, in which unknown entries are passed over: "fr:de:ja" gives
    // Japanese. When no entry is known, as in "fr:de", the list decides nothing and
    // LANG=en_US.UTF-8 makes it English.
    const char* language;
    // Unlike the list, a locale set here ends the search even if it names neither language: "C"
    // gives Japanese although LANG asks for English.
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
  };
  // A null pointer stands for a variable that is not set. The row of empty strings must give the
  // same answer as the row of nulls.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, Language::Japanese},
      {"", "", "", "", Language::Japanese},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
      {nullptr, nullptr, nullptr, "C.UTF-8", Language::Japanese},
      {nullptr, nullptr, nullptr, "POSIX", Language::Japanese},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::Japanese},
      {nullptr, "C", nullptr, "en_US.UTF-8", Language::Japanese},
      {nullptr, nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", Language::English},
      {nullptr, "ja_JP.UTF-8", "en_GB.UTF-8", nullptr, Language::Japanese},
      {"en_US:ja", nullptr, nullptr, "ja_JP.UTF-8", Language::English},
      {"fr:de:ja", nullptr, nullptr, "en_US.UTF-8", Language::Japanese},
      {"fr:de", nullptr, nullptr, "en_US.UTF-8", Language::English},
  };
  for (const Case& c : cases) {
    // The four inputs are printed in the order of the arguments, with "-" for null so that it can
    // be told from an empty string.
    EXPECT_EQ(LanguageOfLocale(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

// Covers the call of MessageText without a language, which must follow the current one at the
// moment of the call.
TEST(CurrentLanguage, RendersWhatNamesNoLanguage) {
  // Japanese is the language the tests start from, so this also catches an earlier test that left
  // English behind. It is fatal because the last check depends on it.
  ASSERT_EQ(CurrentLanguage(), Language::Japanese);
  SetCurrentLanguage(Language::English);
  // The text is kept in a string and compared only after the language is set back, so the check
  // below sets the implicit rendering against one that names English explicitly.
  const std::string english = MessageText(Message(MessageKey::ZeroMass));
  SetCurrentLanguage(Language::Japanese);
  EXPECT_EQ(english, MessageText(Message(MessageKey::ZeroMass), Language::English));
  // The same call now gives Japanese again, so neither the message nor the rendering holds on to
  // the earlier language.
  EXPECT_EQ(MessageText(Message(MessageKey::ZeroMass)), "質量が0のため計算できません。");
}

}  // namespace
}  // namespace sway
