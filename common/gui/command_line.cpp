/*
 * Turns a program's command-line arguments into an ExportRequest and supplies the steps that the
 * header's RunExport and RunCommandLine templates string together: reading the wave record,
 * filling the input texts, making the folder and writing the still pictures. Control starts at
 * WantsCommandLine, which looks at the raw arguments before any application object exists;
 * ReadArguments then walks them and hands each option with a value to Take. Problems travel as
 * translated text, where an empty string means success, and the templates turn them into exit
 * codes. The platform must therefore be set before the application is made, and the language
 * chosen before any text here is built.
 */
#include "common/gui/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/gui/figure_export.h"
#include "common/gui/kept_settings.h"
#include "common/gui/language.h"
#include "common/gui/wave_select_dialog.h"
#include "common/text/numbers.h"

namespace sway::gui {
namespace {

// The options that take a value, and those that stand alone.
const QStringList& ValueOptions() {
  // Both WantsCommandLine and ReadArguments go by this list. A name added here also needs a branch
  // in Take, which otherwise reports no problem and drops the value.
  static const QStringList names{QStringLiteral("--export"),  QStringLiteral("--action"), QStringLiteral("--wave"),
                                 QStringLiteral("--component"), QStringLiteral("--unit"), QStringLiteral("--scale"),
                                 QStringLiteral("--set"),     QStringLiteral("--formats"), QStringLiteral("--size"),
                                 QStringLiteral("--fps"),     QStringLiteral("--speed"),  QStringLiteral("--name")};
  return names;
}
// A flag is taken only bare: "--yes=1" is in neither list's terms and ends as an unknown argument
// in ReadArguments.
const QStringList& FlagOptions() {
  static const QStringList names{QStringLiteral("--exact"), QStringLiteral("--yes"), QStringLiteral("--help"),
                                 QStringLiteral("--building")};
  return names;
}

// The external actions by their command-line names, in ExcitationKind's order.
const std::array<const char*, 5> kActionNames{"initial-displacement", "initial-velocity", "steady-acceleration",
                                              "steady-displacement", "wave"};
// The units by theirs, in AccelerationUnit's order after the file's own.
const std::array<const char*, 3> kUnitNames{"gal", "mps2", "g"};
// An index found here picks the field in kFormatFields, so a new format goes into both arrays at
// the same place.
const std::array<const char*, 6> kFormatNames{"png", "svg", "pdf", "gif", "mp4", "csv"};
// What each format name turns on, in kFormatNames' order.
constexpr std::array<bool ExportRequest::*, 6> kFormatFields{&ExportRequest::png, &ExportRequest::svg,
                                                             &ExportRequest::pdf, &ExportRequest::gif,
                                                             &ExportRequest::mp4, &ExportRequest::csv};

// The ", " between the names is also what Wrapped splits on, so the two must change together.
template <std::size_t N>
QString Listed(const std::array<const char*, N>& names) {
  QStringList list;
  for (const char* name : names) list << QString::fromLatin1(name);
  return list.join(QStringLiteral(", "));
}

// The comparison is exact, case included. Callers cast the index to an enum or look up another
// table with it, so the order of the names carries meaning: "wave" gives 4, the fifth action.
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<const char*, N>& names, const QString& value) {
  for (std::size_t i = 0; i < N; ++i)
    if (value == QString::fromLatin1(names[i])) return i;
  return std::nullopt;
}

// The three texts go in with one arg call, so a "%1" typed inside the value is shown as it is and
// not filled in.
QString NotTaken(const QString& option, const QString& value, const QString& taken) {
  return QCoreApplication::translate("CommandLine", "%1 に「%2」は指定できません。指定できるのは %3 です。").arg(option, value, taken);
}

// A whole number from 0 up, as a count or an index is typed.
std::optional<int> WholeNumber(const QString& text) {
  // An empty text, stray letters or a number too large for int leave ok false; "-1" parses and is
  // turned away by the sign.
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < 0) return std::nullopt;
  return value;
}

QString ProgramBoxes(const CommandLineProgram& program) {
  QStringList names;
  for (const std::string& name : program.boxNames) names << QString::fromStdString(name);
  return names.join(QStringLiteral(", "));
}

// One option and its value into the request; the problem when it cannot go there.
QString Take(ExportRequest& request, const QString& option, const QString& value, const CommandLineProgram& program) {
  // A repeated option overwrites its earlier value, except --set, whose pairs pile up in order.
  // The request may be half changed when a problem is returned; ReadArguments stops there.
  if (option == QLatin1String("--export")) {
    request.directory = value;
  } else if (option == QLatin1String("--action")) {
    const std::optional<std::size_t> kind = IndexOf(kActionNames, value);
    if (!kind) return NotTaken(option, value, Listed(kActionNames));
    request.kind = static_cast<ExcitationKind>(*kind);
    // Remembered so that --wave does not replace an action the user named, whichever of the two
    // came first.
    request.kindNamed = true;
  } else if (option == QLatin1String("--wave")) {
    request.wave = value;
  } else if (option == QLatin1String("--component")) {
    // Only the sign is checked, as the record has not been read yet and its number of components
    // is unknown.
    const std::optional<int> component = WholeNumber(value);
    if (!component) return QCoreApplication::translate("CommandLine", "%1 には 0 以上の整数を指定して下さい。").arg(option);
    request.record.component = static_cast<std::size_t>(*component);
  } else if (option == QLatin1String("--unit")) {
    const std::optional<std::size_t> unit = IndexOf(kUnitNames, value);
    if (!unit) return NotTaken(option, value, Listed(kUnitNames));
    // The first enum value stands for the file's own unit and has no name here, so "gal" at index
    // 0 becomes 1.
    request.record.unit = static_cast<AccelerationUnit>(*unit + 1);
  } else if (option == QLatin1String("--scale")) {
    // Kept as typed and checked in ReadExportRecord, so a bad scale matters only with --wave and
    // ends as a refusal, not as bad usage.
    request.scaleText = value;
  } else if (option == QLatin1String("--set")) {
    // The first "=" parts name from text, so the text may be empty or hold more of them.
    // "--set=txtTs=0.01" arrives here as "txtTs=0.01", already cut once by ReadArguments. A
    // missing "=" gives -1 and an empty name gives 0; both are refused.
    const qsizetype equals = value.indexOf(QLatin1Char('='));
    if (equals <= 0) return QCoreApplication::translate("CommandLine", "--set には 名前=値 を指定して下さい。");
    const std::string name = value.left(equals).toStdString();
    if (std::find(program.boxNames.begin(), program.boxNames.end(), name) == program.boxNames.end())
      return QCoreApplication::translate("CommandLine", "入力欄「%1」はありません。入力欄は %2 です。").arg(value.left(equals), ProgramBoxes(program));
    request.sets.emplace_back(name, value.mid(equals + 1).toStdString());
  } else if (option == QLatin1String("--formats")) {
    // The list replaces the defaults instead of adding to them: "png,csv" leaves the other four
    // off. An empty value still splits into one empty item, which is refused, so a request that
    // passes has at least one format on.
    for (bool ExportRequest::*field : kFormatFields) request.*field = false;
    for (const QString& format : value.split(QLatin1Char(','))) {
      const std::optional<std::size_t> index = IndexOf(kFormatNames, format.trimmed().toLower());
      if (!index) return QCoreApplication::translate("CommandLine", "形式「%1」は書き出せません。書き出せる形式は %2 です。").arg(format, Listed(kFormatNames));
      request.*kFormatFields[*index] = true;
    }
  } else if (option == QLatin1String("--size")) {
    // Lower case first, so "800X600" reads like "800x600". Anything but exactly two sides leaves
    // both numbers empty and fails the check below.
    const QStringList sides = value.toLower().split(QLatin1Char('x'));
    const std::optional<int> width = sides.size() == 2 ? WholeNumber(sides[0]) : std::nullopt;
    const std::optional<int> height = sides.size() == 2 ? WholeNumber(sides[1]) : std::nullopt;
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargestSide || *height > kLargestSide)
      return QCoreApplication::translate("CommandLine", "--size には 幅x高さ を 1 から %1 までの整数で指定して下さい(例 800x600)。").arg(kLargestSide);
    request.size = QSize(*width, *height);
  } else if (option == QLatin1String("--fps")) {
    const std::optional<int> fps = WholeNumber(value);
    if (!fps || *fps < 1 || *fps > kMostFramesASecond)
      return QCoreApplication::translate("CommandLine", "%1 には 1 から %2 までの整数を指定して下さい。").arg(option).arg(kMostFramesASecond);
    request.fps = *fps;
  } else if (option == QLatin1String("--speed")) {
    double speed = 0;
    // Written as a negated comparison because a NaN compares false with everything: it is refused
    // here, while "speed <= 0" would let it through.
    if (!ParseWholeNumber(value.toStdString(), speed) || !(speed > 0) || speed > kLargestSpeed)
      return QCoreApplication::translate("CommandLine", "%1 には 0 より大きく %2 以下の数を指定して下さい。").arg(option).arg(kLargestSpeed);
    request.speed = speed;
  } else if (option == QLatin1String("--name")) {
    // The name is joined to the folder and given an ending in WriteFigures, so a slash would lead
    // into another folder and an empty name would leave only ".png".
    if (value.isEmpty() || value.contains(QLatin1Char('/'))) return QCoreApplication::translate("CommandLine", "--name にはフォルダを含まない名前を指定して下さい。");
    request.name = value;
  }
  return {};
}

// A list in the usage's second column, broken after a comma before 80 characters.
QString Wrapped(const QString& list) {
  // The column matches the 24 spaces that indent the continuation lines in Usage; change both or
  // neither.
  constexpr qsizetype kColumn = 24, kWidth = 80;
  QString wrapped;
  qsizetype line = kColumn;
  for (const QString& item : list.split(QStringLiteral(", "))) {
    const bool first = wrapped.isEmpty();
    // The 2 is the separator before the item and the 1 the comma that may follow it. For the
    // actions, the first two names bring the line to 62; "steady-acceleration" would need 62 + 2 +
    // 19 + 1 = 84, so it starts a new line, and the remaining names fit after it.
    if (!first && line + 2 + item.size() + 1 > kWidth) {
      wrapped += QStringLiteral(",\n") + QString(kColumn, QLatin1Char(' '));
      line = kColumn;
    } else if (!first) {
      wrapped += QStringLiteral(", ");
      line += 2;
    }
    wrapped += item;
    line += item.size();
  }
  return wrapped;
}

void Say(std::FILE* stream, const QString& text) {
  // Written as UTF-8 whatever the locale, with a line end added only where the text lacks one.
  const QByteArray bytes = (text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')).toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  std::fflush(stream);
}

}  // namespace

// Works on argv because the choice between window and command line comes before the application is
// made. One known option is enough; arguments that are all unknown open the window.
bool WantsCommandLine(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    // Cut at the first "=", so that "--fps=30" is recognised as well as "--fps 30".
    const QString argument = QString::fromLocal8Bit(argv[i]).section(QLatin1Char('='), 0, 0);
    if (ValueOptions().contains(argument) || FlagOptions().contains(argument)) return true;
  }
  return false;
}

ExportRequest ReadArguments(const QStringList& arguments, const CommandLineProgram& program, QString& problem) {
  ExportRequest request;
  // Set before the loop, so that --name can replace it.
  request.name = program.name;
  problem.clear();
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // For "--fps=30" this is 5: the option is the 5 characters before it and the value what
    // follows. It stays -1 when the value is to come from the next argument.
    const qsizetype equals = argument.startsWith(QLatin1String("--")) ? argument.indexOf(QLatin1Char('=')) : -1;
    const QString option = equals < 0 ? argument : argument.left(equals);
    if (FlagOptions().contains(option) && equals < 0) {
      if (option == QLatin1String("--help")) request.help = true;
      if (option == QLatin1String("--exact")) request.exact = true;
      if (option == QLatin1String("--yes")) request.yes = true;
      if (option == QLatin1String("--building")) request.building = true;
      continue;
    }
    if (!ValueOptions().contains(option)) {
      problem = QCoreApplication::translate("CommandLine", "「%1」は使えない引数です。使い方は %2 --help で表示されます。").arg(argument, program.name);
      return request;
    }
    QString value;
    if (equals >= 0) {
      value = argument.mid(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is the value as it stands, even if it begins with "--"; advancing i
      // keeps the loop from reading it again as an option.
      value = arguments[++i];
    } else {
      problem = QCoreApplication::translate("CommandLine", "%1 には値が必要です。").arg(option);
      return request;
    }
    problem = Take(request, option, value, program);
    if (!problem.isEmpty()) return request;
  }
  // Ahead of the folder check, so --help works alone. The loop has finished by now, so a wrong
  // argument anywhere is reported in place of the help.
  if (request.help) return request;
  // Catches a missing --export and an empty folder name alike, since Take accepts both without
  // complaint.
  if (request.directory.isEmpty()) {
    problem = QCoreApplication::translate("CommandLine", "--export で書き出し先のフォルダを指定して下さい。使い方は %1 --help で表示されます。").arg(program.name);
    return request;
  }
  // A record named without an action is run as the earthquake wave.
  if (request.wave && !request.kindNamed) request.kind = ExcitationKind::EarthquakeWave;
  return request;
}

QString Usage(const CommandLineProgram& program) {
  // The defaults and the frame range are written out in this text and must follow ExportRequest
  // and the limits checked in Take. The text is also the key its translations are found by, so an
  // edit here needs the same edit there.
  return QCoreApplication::translate("CommandLine", "使い方: %1 --export フォルダ [オプション]\n"
            "表示なしで解析し、解析終了時の表示画面(PNG、SVG と PDF)、アニメーション(GIF と MP4)と、保存と同じ結果ファイル(CSV)をフォルダに書き出します。\n"
            "\n"
            "  --export フォルダ     書き出し先のフォルダ(なければ作ります)\n"
            "  --action 外力         外力の種類(既定 steady-acceleration、--wave があれば wave):\n"
            "                        %2\n"
            "  --wave ファイル       地震波ファイル(地震波選択と同じ読み方)\n"
            "  --component N         地震波の成分の番号(最初の成分が 0)\n"
            "  --unit 単位           %3 のいずれか(既定はファイルの単位)\n"
            "  --scale 倍率          地震波の加速度に掛ける倍率(既定 1)\n"
            "  --set 名前=値         入力欄の値をコントロール名で指定(繰り返し可):\n"
            "                        %4\n"
            "  --formats 形式        %5 をコンマで区切って\n"
            "                        (既定は mp4 以外のすべて)\n"
            "  --size 幅x高さ        表示画面とアニメーションの絵の大きさ(既定は表示画面の大きさ)\n"
            "  --fps N               アニメーションの毎秒のコマ数(1 から 100、既定 25)\n"
            "  --speed X             アニメーションの再生速度(解析の実時間の X 倍、既定 1)\n"
            "  --building            アニメーションを建物の図だけにする\n"
            "  --name 名前           書き出すファイルの名前(既定 %1)\n"
            "  --exact               厳密解を重ねて表示し、厳密解のファイルも書き出す\n"
            "  --yes                 安定性の確認に「はい」と答える\n"
            "  --help                この説明を表示する\n"
            "\n"
            "終了コード: 0 書き出し完了、1 解析できない(理由を標準エラー出力に)、2 引数の誤り")
      .arg(program.name, Wrapped(Listed(kActionNames)), Listed(kUnitNames), Wrapped(ProgramBoxes(program)),
           Listed(kFormatNames));
}

ControlTexts ExportTexts(const ExportRequest& request, const CommandLineProgram& program,
                         const std::optional<RecordBoxTexts>& recordBoxes) {
  ControlTexts texts = program.startupTexts;
  // The wave dialog's OK writes the record's time step and duration into the boxes.
  if (recordBoxes) {
    texts["txtTs"] = recordBoxes->timeStep;
    texts["txtTl"] = recordBoxes->duration;
  }
  // Applied last, so a --set of txtTs or txtTl wins over the record's own value, and of two for
  // the same box the later one stays.
  for (const auto& [name, text] : request.sets) texts[name] = text;
  return texts;
}

std::optional<GroundRecord> ReadExportRecord(const ExportRequest& request, QString& problem) {
  // The request must hold a wave, as it is dereferenced below. The scale and the path are both
  // checked before the file is read, and the first problem found is the one reported.
  problem = RecordScaleProblem(request.scaleText);
  if (problem.isEmpty()) problem = SpecialFileProblem(request.wave->toStdString());
  if (!problem.isEmpty()) return std::nullopt;
  // A copy, as the request is const and its own options do not carry the scale.
  RecordOptions options = request.record;
  options.scale = ParseNumber(request.scaleText.toStdString());
  GroundRecord record = ReadGroundRecord(request.wave->toStdString(), options);
  if (!record.ok()) {
    problem = QString::fromStdString(MessageText(record.cause));
    return std::nullopt;
  }
  return record;
}

QString DeclinedHint() { return QCoreApplication::translate("CommandLine", "--yes を付けると「はい」と答えて解析します。"); }

bool EnsureExportFolder(const QString& directory) {
  // True as well when the folder already exists; missing parents are made too. The failure is
  // reported here, so the caller only has to return its exit code.
  if (QDir().mkpath(directory)) return true;
  SayError(QCoreApplication::translate("CommandLine", "フォルダ「%1」を作れません。").arg(directory));
  return false;
}

bool WriteFigures(QWidget& display, const ExportRequest& request, QString& problem) {
  // The window drawn whole, stretched to the size asked: its lines are paths, so they stay lines.
  const QSize size = request.size.value_or(display.size());
  const QString base = QDir(request.directory).filePath(request.name);
  // The first failure ends the writing, and pictures already written stay in the folder. The PDF
  // takes no size, so --size does not affect it.
  if (request.png && !WriteFigurePng(display, size, base + QStringLiteral(".png"), problem)) return false;
  if (request.svg && !WriteFigureSvg(display, size, base + QStringLiteral(".svg"), problem)) return false;
  if (request.pdf && !WriteFigurePdf(display, base + QStringLiteral(".pdf"), problem)) return false;
  return true;
}

void SayOut(const QString& text) { Say(stdout, text); }
void SayError(const QString& text) { Say(stderr, text); }

// Replaces any platform set in the environment. Qt reads the variable while the application object
// is constructed, so a later call would change nothing.
void PrepareCommandLineEnvironment() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

Language CommandLineLanguage() {
  const bool kept = SettingsKept();
  // Switched on only around StartLanguage, so that it can see the kept choice, then put back as
  // found. A return added in between would leave it on for the rest of the run.
  KeepSettingsBetweenSessions(true);
  const Language language = StartLanguage();
  KeepSettingsBetweenSessions(kept);
  return language;
}

}  // namespace sway::gui
