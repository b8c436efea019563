// Both programs' command line run as a user runs it, with no display and no
// platform named: what it writes is held to the session's own answers.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/display/plot_geometry.h"
#include "common/files/file_replacement.h"
#include "common/files/paths.h"
#include "common/messages/message.h"
#include "common/records/ground_record.h"
#include "duosway/inputs.h"
#include "duosway/session.h"
#include "monosway/inputs.h"
#include "monosway/session.h"
#include "support/sample_records.h"
#include "support/scratch_folder.h"
#include "support/video_reading.h"

namespace {

using sway::testing::Bytes;
using sway::testing::Names;
using sway::testing::ScratchFolder;

struct Ran {
  int exitCode = -1;
  std::string out;
  std::string error;
};

// The program run with the locale's LANG only, its settings in a folder of its
// own, and neither a platform nor a display to find.
Ran RunProgram(const char* program, const QStringList& arguments, const ScratchFolder& home,
               const char* lang = "C.UTF-8") {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.path() + "/config"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QString::fromLatin1(program), arguments);
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// What the session itself answers for a run, the window's way through it.
struct Answer {
  std::vector<sway::FileContent> files;  // the save's, composed
  std::string refusal;                   // the first refusal's message, empty when none
};

template <class Session, class Numbers, std::size_t N>
Answer SessionAnswer(const std::array<sway::InputBox<Numbers>, N>& boxes, ExcitationKind kind,
                     const std::map<std::string, std::string>& sets, bool exact, const std::string& base,
                     const std::optional<sway::ChosenRecord>& wave) {
  Session session;
  sway::ControlTexts texts = sway::StartupTexts<Numbers>(boxes);
  if (wave) {
    sway::RecordBoxTexts boxTexts;
    EXPECT_TRUE(session.ChooseRecord(wave->record, wave->options, false, boxTexts));
    texts["txtTs"] = boxTexts.timeStep;
    texts["txtTl"] = boxTexts.duration;
  }
  for (const auto& [name, text] : sets) texts[name] = text;
  Answer answer;
  const sway::Outcome periods = session.NaturalPeriods(texts);
  if (!periods) {
    answer.refusal = periods.message;
    return answer;
  }
  std::string question;
  const sway::RunResult run = session.Run(texts, kind, true, [&](const auto& warning) {
    if (warning) question = warning->message;
    return !warning;
  });
  if (!run) {
    answer.refusal = run.declined ? question : run.message;
    return answer;
  }
  session.SetExact(exact);
  session.SetDestination(base);
  EXPECT_TRUE(sway::ComposeFiles(session.Files(texts), answer.files));
  return answer;
}

struct Program {
  const char* name;
  const char* path;
  std::function<Answer(ExcitationKind, const std::map<std::string, std::string>&, bool, const std::string&,
                       const std::optional<sway::ChosenRecord>&)>
      answer;
  std::vector<std::pair<int, int>> seriesColours;  // each graphed series': its palette number, its graph
  std::vector<std::string> boxNames;
};

template <class Session, class Numbers, std::size_t N, class Table>
Program MakeProgram(const char* name, const char* path, const std::array<sway::InputBox<Numbers>, N>& boxes,
                    const Table& series) {
  Program program{name, path,
                  [&boxes](ExcitationKind kind, const std::map<std::string, std::string>& sets, bool exact,
                           const std::string& base, const std::optional<sway::ChosenRecord>& wave) {
                    return SessionAnswer<Session>(boxes, kind, sets, exact, base, wave);
                  },
                  {},
                  {}};
  for (const auto& row : series)
    if (row.plot) program.seriesColours.emplace_back(row.colour, static_cast<int>(row.graph));
  for (const auto& box : boxes) program.boxNames.emplace_back(box.name);
  return program;
}

const Program& Duosway() {
  static const Program program =
      MakeProgram<duosway::Session>("duosway", SWAY_DUOSWAY_PATH, duosway::kInputBoxes, duosway::kSeries);
  return program;
}
const Program& Monosway() {
  static const Program program =
      MakeProgram<monosway::Session>("monosway", SWAY_MONOSWAY_PATH, monosway::kInputBoxes, monosway::kSeries);
  return program;
}

QStringList SetArguments(const std::map<std::string, std::string>& sets) {
  QStringList arguments;
  for (const auto& [name, text] : sets) arguments << QStringLiteral("--set") << QString::fromStdString(name + "=" + text);
  return arguments;
}

// The result files are the save's, byte for byte, and no other; the exact file only with --exact.
TEST(CommandLine, WritesTheSavesFilesByteForByte) {
  struct Case {
    const Program& program;
    QStringList arguments;
    ExcitationKind kind;
    std::map<std::string, std::string> sets;
    bool exact;
    bool wave;
  };
  const std::vector<Case> cases{
      {Duosway(), {}, ExcitationKind::SteadyAcceleration, {}, false, false},
      {Duosway(), {"--action", "initial-displacement", "--exact"}, ExcitationKind::InitialDisplacement,
       {{"txtH1", "5"}, {"txtK2", "150"}}, true, false},
      {Monosway(), {"--action=initial-velocity"}, ExcitationKind::InitialVelocity, {{"txtH", "0"}}, false, false},
      {Monosway(), {"--action", "steady-displacement", "--exact"}, ExcitationKind::SteadyDisplacement,
       {{"txtTl", "3"}}, true, false},
      {Duosway(), {"--unit", "mps2", "--scale", "0.5"}, ExcitationKind::EarthquakeWave, {}, false, true},
      {Monosway(), {"--action", "wave", "--scale", "3"}, ExcitationKind::EarthquakeWave, {}, false, true},
  };
  for (const Case& c : cases) {
    ScratchFolder home;
    const std::string out = home.path() + "/out";
    QStringList arguments{"--export", QString::fromStdString(out), "--formats", "csv"};
    arguments << c.arguments << SetArguments(c.sets);
    std::optional<sway::ChosenRecord> wave;
    if (c.wave) {
      ASSERT_TRUE(sway::testing::WriteKnetRecord(home.path()));
      const std::string path = home.path() + "/" + sway::testing::kKnetFileName;
      arguments << "--wave" << QString::fromStdString(path);
      sway::RecordOptions options;
      options.unit = c.arguments.contains("mps2") ? sway::AccelerationUnit::MetresPerSecondSquared
                                                  : sway::AccelerationUnit::FromFile;
      options.scale = c.arguments.contains("0.5") ? 0.5 : 3;
      wave = sway::ChosenRecord{sway::ReadGroundRecord(path, options), options, false};
      ASSERT_TRUE(wave->record.ok());
    }
    SCOPED_TRACE(c.program.name + (" " + arguments.join(' ').toStdString()));
    const Ran ran = RunProgram(c.program.path, arguments, home);
    ASSERT_EQ(ran.exitCode, 0) << ran.error;
    const Answer answer = c.program.answer(c.kind, c.sets, c.exact, sway::JoinPath(out, c.program.name), wave);
    ASSERT_TRUE(answer.refusal.empty()) << answer.refusal;
    ASSERT_EQ(answer.files.size(), c.exact ? 3u : 2u);
    std::set<std::string> expected;
    for (const sway::FileContent& file : answer.files) {
      expected.insert(std::filesystem::path(file.path).filename().string());
      EXPECT_EQ(Bytes(file.path), file.bytes) << file.path;
    }
    EXPECT_EQ(Names(out), expected);
  }
}

// A refusal says the core's message in the locale's language on standard error, exits 1 and writes nothing.
TEST(CommandLine, RefusesAsTheWindowDoesAndWritesNothing) {
  struct Case {
    const Program& program;
    QStringList arguments;
    ExcitationKind kind;
    std::map<std::string, std::string> sets;
    const char* lang;
    sway::Language language;
  };
  const std::vector<Case> cases{
      {Duosway(), {}, ExcitationKind::SteadyAcceleration, {{"txtM1", "0"}}, "C.UTF-8", sway::Language::Japanese},
      {Monosway(), {}, ExcitationKind::SteadyAcceleration, {{"txtW", "0"}}, "en_GB.UTF-8", sway::Language::English},
      // Above the stability limit the question is refused without --yes.
      {Duosway(), {}, ExcitationKind::SteadyAcceleration, {{"txtTs", "0.2"}}, "en_US.UTF-8", sway::Language::English},
      {Monosway(), {"--action", "wave"}, ExcitationKind::EarthquakeWave, {}, "ja_JP.UTF-8", sway::Language::Japanese},
  };
  for (const Case& c : cases) {
    ScratchFolder home;
    const std::string out = home.path() + "/out";
    QStringList arguments{"--export", QString::fromStdString(out)};
    arguments << c.arguments << SetArguments(c.sets);
    SCOPED_TRACE(c.program.name + (" " + arguments.join(' ').toStdString()));
    const Ran ran = RunProgram(c.program.path, arguments, home, c.lang);
    sway::SetCurrentLanguage(c.language);
    const Answer answer = c.program.answer(c.kind, c.sets, false, out, std::nullopt);
    ASSERT_FALSE(answer.refusal.empty());
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_NE(ran.error.find(answer.refusal), std::string::npos) << ran.error;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  sway::SetCurrentLanguage(sway::Language::Japanese);
}

// A record the wave dialog would refuse is refused the same way, in its words, and nothing is written.
TEST(CommandLine, RefusesARecordAsTheWaveDialogDoes) {
  ScratchFolder home;
  ASSERT_TRUE(sway::testing::WriteKnetRecord(home.path()));
  const std::string record = home.path() + "/" + sway::testing::kKnetFileName;
  const std::string missing = home.path() + "/missing.csv";
  sway::SetCurrentLanguage(sway::Language::English);
  const std::string notFound = sway::ReadGroundRecord(missing).message;
  sway::SetCurrentLanguage(sway::Language::Japanese);
  ASSERT_FALSE(notFound.empty());
  const std::vector<std::pair<QStringList, std::string>> cases{
      {{"--wave", QString::fromStdString(record), "--scale", "abc"}, "Enter the scale factor as a number."},
      {{"--wave", QString::fromStdString(record), "--scale", "1e400"}, "The scale factor is too large."},
      {{"--wave", QString::fromStdString(missing)}, notFound},
      {{"--wave", "/dev/null"}, "\"/dev/null\" is not a regular file."},
  };
  for (const auto& [arguments, said] : cases) {
    const std::string out = home.path() + "/out";
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const Ran ran = RunProgram(SWAY_DUOSWAY_PATH, QStringList{"--export", QString::fromStdString(out)} + arguments,
                               home, "en_US.UTF-8");
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_NE(ran.error.find(said), std::string::npos) << ran.error;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// A folder that cannot be made (a file stands in its way) is said, and the run ends with 1.
TEST(CommandLine, SaysAFolderItCannotMake) {
  ScratchFolder home;
  const std::string blocked = home.Write("blocked", "a file") + "/out";
  const Ran ran = RunProgram(SWAY_MONOSWAY_PATH, {"--export", QString::fromStdString(blocked)}, home, "en_US.UTF-8");
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_NE(ran.error.find(blocked), std::string::npos) << ran.error;
}

// The same question answered by --yes: the run goes on and writes.
TEST(CommandLine, YesAnswersTheStabilityQuestion) {
  ScratchFolder home;
  const std::string out = home.path() + "/out";
  const Ran ran = RunProgram(SWAY_DUOSWAY_PATH,
                             {"--export", QString::fromStdString(out), "--set", "txtTs=0.2", "--yes", "--formats", "csv"},
                             home);
  EXPECT_EQ(ran.exitCode, 0) << ran.error;
  EXPECT_EQ(Names(out).size(), 2u);
}

// Arguments the command line cannot take exit 2 with the reason, and nothing is written.
TEST(CommandLine, RefusesBadUsage) {
  struct Case {
    const Program& program;
    QStringList arguments;
    std::vector<std::string> said;  // in the reason
  };
  std::vector<std::string> duoBoxes = Duosway().boxNames;
  duoBoxes.push_back("txtK3");
  std::vector<std::string> monoBoxes = Monosway().boxNames;
  monoBoxes.push_back("txtK1");
  const std::vector<Case> cases{
      {Duosway(), {"--set", "txtK3=300"}, duoBoxes},
      {Monosway(), {"--set", "txtK1=300"}, monoBoxes},
      {Duosway(), {"--formats", "png,tiff"}, {"tiff", "png, svg, pdf, gif, mp4, csv"}},
      {Monosway(), {"--formats", "gif,webm"}, {"webm", "png, svg, pdf, gif, mp4, csv"}},
      {Duosway(), {"--formats", "mp3,csv"}, {"mp3"}},
      {Duosway(), {"--action", "earthquake"}, {"earthquake", "initial-displacement"}},
      {Monosway(), {"--unit", "cm"}, {"cm", "mps2"}},
      {Duosway(), {"--size", "0x600"}, {"--size"}},
      {Duosway(), {"--size", "800"}, {"--size"}},
      {Monosway(), {"--component", "-1"}, {"--component"}},
      {Duosway(), {"--bogus"}, {"--bogus"}},
      {Monosway(), {"--name"}, {"--name"}},
      {Duosway(), {"--fps", "0"}, {"--fps"}},
      {Duosway(), {"--fps", "101"}, {"--fps", "100"}},
      {Monosway(), {"--speed", "0"}, {"--speed"}},
      {Duosway(), {"--speed", "-2"}, {"--speed"}},
      {Monosway(), {"--speed", "2x"}, {"--speed"}},
  };
  for (const Case& c : cases) {
    ScratchFolder home;
    const std::string out = home.path() + "/out";
    QStringList arguments{"--export", QString::fromStdString(out)};
    arguments << c.arguments;
    SCOPED_TRACE(c.program.name + (" " + arguments.join(' ').toStdString()));
    const Ran ran = RunProgram(c.program.path, arguments, home, "en_US.UTF-8");
    EXPECT_EQ(ran.exitCode, 2);
    for (const std::string& said : c.said) EXPECT_NE(ran.error.find(said), std::string::npos) << ran.error;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // No folder named at all.
  ScratchFolder home;
  EXPECT_EQ(RunProgram(SWAY_MONOSWAY_PATH, {"--action", "wave"}, home).exitCode, 2);
}

QColor PaletteQColor(int number) {
  const sway::plot::Rgb rgb = sway::plot::PaletteColor(number);
  return {rgb.red, rgb.green, rgb.blue};
}

// The picture is the display at the end of the run, of the size asked:
// every graphed series' colour is drawn; the SVG parses, has that size and
// holds a path in each series' colour for each series of it.
TEST(CommandLine, DrawsTheDisplayAsPngAndSvg) {
  struct Case {
    const Program& program;
    QStringList arguments;
    std::optional<QSize> size;
  };
  const std::vector<Case> cases{
      {Duosway(), {"--size", "1200x800"}, QSize(1200, 800)},
      {Monosway(), {"--size=640x480", "--action", "initial-displacement"}, QSize(640, 480)},
      {Duosway(), {"--exact", "--name", "figure"}, std::nullopt},
      {Monosway(), {}, std::nullopt},
  };
  for (const Case& c : cases) {
    ScratchFolder home;
    const std::string out = home.path() + "/out";
    QStringList arguments{"--export", QString::fromStdString(out), "--formats", "svg,png"};
    arguments << c.arguments;
    SCOPED_TRACE(c.program.name + (" " + arguments.join(' ').toStdString()));
    const Ran ran = RunProgram(c.program.path, arguments, home);
    ASSERT_EQ(ran.exitCode, 0) << ran.error;
    const std::string base = c.arguments.contains("figure") ? "figure" : c.program.name;
    EXPECT_EQ(Names(out), (std::set<std::string>{base + ".png", base + ".svg"}));

    const QImage image(QString::fromStdString(out + "/" + base + ".png"));
    ASSERT_FALSE(image.isNull());
    if (c.size) {
      EXPECT_EQ(image.size(), *c.size);
    } else {
      // The display window's own size: larger than its graphs, smaller than a screen.
      EXPECT_TRUE(image.width() > 400 && image.width() < 1920 && image.height() > 300);
    }
    std::map<QRgb, int> counted;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ++counted[image.pixel(x, y) | 0xff000000u];
    std::map<QRgb, int> seriesOfColour;
    for (const auto& [colour, graph] : c.program.seriesColours) ++seriesOfColour[PaletteQColor(colour).rgb()];
    // A curve over a graph's width is hundreds of pixels; the building's figure alone is fewer.
    for (const auto& [colour, series] : seriesOfColour)
      EXPECT_GT(counted[colour], 200 * series) << std::hex << colour;

    QFile svgFile(QString::fromStdString(out + "/" + base + ".svg"));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&svgFile);
    std::vector<QString> strokes{QStringLiteral("none")};  // the stroke each open element sets
    std::map<QString, int> pathsOfStroke;
    QSize svgSize;
    while (!svg.atEnd()) {
      svg.readNext();
      if (svg.isStartElement()) {
        const QXmlStreamAttributes attributes = svg.attributes();
        if (svg.name() == QLatin1String("svg")) {
          const QStringList box = attributes.value("viewBox").toString().split(' ');
          if (box.size() == 4) svgSize = QSize(box[2].toInt(), box[3].toInt());
        }
        strokes.push_back(attributes.hasAttribute("stroke") ? attributes.value("stroke").toString() : strokes.back());
        if (svg.name() == QLatin1String("path")) ++pathsOfStroke[strokes.back()];
      } else if (svg.isEndElement()) {
        strokes.pop_back();
      }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(svgSize.isValid(), true);
    if (c.size) {
      EXPECT_EQ(svgSize, *c.size);
    } else {
      EXPECT_EQ(svgSize, image.size());
    }
    for (const auto& [colour, series] : seriesOfColour)
      EXPECT_GE(pathsOfStroke[QColor(colour).name()], series) << QColor(colour).name().toStdString();
  }
}

// The animation parses, has the size asked, one frame for each 1/fps of
// playing time before the run's end (the display's last tick is at Tl),
// delays that add up to that duration / speed, loops forever, and its last
// picture holds each series' colour.
TEST(CommandLine, WritesTheAnimationAsGif) {
  struct Case {
    const Program& program;
    QStringList arguments;
    int frames;       // ceil(duration * fps / speed), by hand
    int centiseconds;  // duration / speed
    std::optional<QSize> size;
    bool building;
  };
  const std::vector<Case> cases{
      // 10 s at 25 fps: 250 frames' time, the last frame at 9.96 s giving way to the end.
      {Duosway(), {}, 250, 1000, std::nullopt, false},
      // 4 s three times as fast at 7 fps: 9.33 frames' time.
      {Monosway(), {"--set", "txtTl=4", "--set", "txtTs=0.02", "--fps", "7", "--speed", "3", "--size", "400x300"},
       10, 133, QSize(400, 300), false},
      // 2 s twice as fast at 10 fps: 10 frames' time exactly, no frame at the end's instant.
      {Duosway(), {"--set", "txtTl=2", "--building", "--fps=10", "--speed=2"}, 10, 100, std::nullopt, true},
  };
  for (const Case& c : cases) {
    ScratchFolder home;
    const std::string out = home.path() + "/out";
    QStringList arguments{"--export", QString::fromStdString(out), "--formats", "gif"};
    arguments << c.arguments;
    SCOPED_TRACE(c.program.name + (" " + arguments.join(' ').toStdString()));
    const Ran ran = RunProgram(c.program.path, arguments, home);
    ASSERT_EQ(ran.exitCode, 0) << ran.error;
    EXPECT_EQ(Names(out), (std::set<std::string>{std::string(c.program.name) + ".gif"}));

    int error = 0;
    GifFileType* gif = DGifOpenFileName((out + "/" + c.program.name + ".gif").c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    if (c.size) {
      EXPECT_EQ(QSize(gif->SWidth, gif->SHeight), *c.size);
    } else if (c.building) {
      // The building's box alone: narrower and lower than the window.
      EXPECT_TRUE(gif->SWidth > 100 && gif->SWidth < 500 && gif->SHeight < 400) << gif->SWidth << "x" << gif->SHeight;
    } else {
      EXPECT_TRUE(gif->SWidth > 400 && gif->SWidth < 1920 && gif->SHeight > 300);
    }
    EXPECT_EQ(gif->ImageCount, c.frames);
    int total = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
      GraphicsControlBlock control{};
      ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
      EXPECT_GE(control.DelayTime, 1);
      total += control.DelayTime;
    }
    EXPECT_LE(std::abs(total - c.centiseconds), 1) << total;
    bool loops = false;
    for (int e = 0; e < gif->SavedImages[0].ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = gif->SavedImages[0].ExtensionBlocks[e];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
        const ExtensionBlock& count = gif->SavedImages[0].ExtensionBlocks[e + 1];
        loops = count.ByteCount == 3 && count.Bytes[0] == 1 && count.Bytes[1] == 0 && count.Bytes[2] == 0;
      }
    }
    EXPECT_TRUE(loops);

    // Each frame is drawn over the ones before: the last picture is them all.
    std::vector<int> canvas(static_cast<std::size_t>(gif->SWidth * gif->SHeight), -1);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const GifImageDesc& place = gif->SavedImages[i].ImageDesc;
      for (int y = 0; y < place.Height; ++y)
        for (int x = 0; x < place.Width; ++x)
          canvas[static_cast<std::size_t>((place.Top + y) * gif->SWidth + place.Left + x)] =
              gif->SavedImages[i].RasterBits[y * place.Width + x];
    }
    EXPECT_EQ(std::count(canvas.begin(), canvas.end(), -1), 0);
    const ColorMapObject* map = gif->SColorMap;
    ASSERT_NE(map, nullptr);
    std::map<QRgb, int> counted;
    for (int index : canvas) {
      const GifColorType colour = map->Colors[index];
      ++counted[qRgb(colour.Red, colour.Green, colour.Blue)];
    }
    DGifCloseFile(gif, &error);
    if (c.building) continue;
    std::map<QRgb, int> seriesOfColour;
    for (const auto& [colour, graph] : c.program.seriesColours) ++seriesOfColour[PaletteQColor(colour).rgb()];
    for (const auto& [colour, series] : seriesOfColour)
      EXPECT_GT(counted[colour], 100 * series) << std::hex << colour;
  }
}

// A run too short to show a tick is still an animation: one picture, the
// display as prepared, held at least a hundredth of a second.
TEST(CommandLine, ARunTooShortToShowIsOnePicture) {
  ScratchFolder home;
  const std::string out = home.path() + "/out";
  const Ran ran = RunProgram(Duosway().path,
                             {"--export", QString::fromStdString(out), "--formats", "gif", "--set", "txtTl=0.01",
                              "--set", "txtTs=0.01"},
                             home);
  ASSERT_EQ(ran.exitCode, 0) << ran.error;
  int error = 0;
  GifFileType* gif = DGifOpenFileName((out + "/duosway.gif").c_str(), &error);
  ASSERT_NE(gif, nullptr) << GifErrorString(error);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
  EXPECT_EQ(gif->ImageCount, 1);
  GraphicsControlBlock control{};
  EXPECT_EQ(DGifSavedExtensionToGCB(gif, 0, &control), GIF_OK);
  EXPECT_GE(control.DelayTime, 1);
  DGifCloseFile(gif, &error);
}

// The video holds the same frames as the GIF would, one for each 1/fps of
// playing time, on the asked size rounded up to even, and lasts the playing
// time within a frame; the PDF beside it is a PDF; nothing else is written.
TEST(CommandLine, WritesTheAnimationAsVideoAndTheDisplayAsPdf) {
  struct Case {
    const Program& program;
    QStringList arguments;
    int frames;      // ceil(duration * fps / speed), by hand
    double seconds;  // duration / speed
    std::optional<QSize> size;
  };
  const std::vector<Case> cases{
      // 10 s at 25 fps.
      {Duosway(), {}, 250, 10, std::nullopt},
      // 4 s three times as fast at 7 fps, an odd size: 9.33 frames' time.
      {Monosway(), {"--set", "txtTl=4", "--set", "txtTs=0.02", "--fps", "7", "--speed", "3", "--size", "401x301"},
       10, 4.0 / 3, QSize(402, 302)},
  };
  for (const Case& c : cases) {
    ScratchFolder home;
    const std::string out = home.path() + "/out";
    QStringList arguments{"--export", QString::fromStdString(out), "--formats", "mp4,pdf"};
    arguments << c.arguments;
    SCOPED_TRACE(c.program.name + (" " + arguments.join(' ').toStdString()));
    const Ran ran = RunProgram(c.program.path, arguments, home);
    ASSERT_EQ(ran.exitCode, 0) << ran.error;
    const std::string name = c.program.name;
    EXPECT_EQ(Names(out), (std::set<std::string>{name + ".mp4", name + ".pdf"}));
    EXPECT_EQ(Bytes(out + "/" + name + ".pdf").substr(0, 4), "%PDF");
    const sway::testing::ReadVideo video = sway::testing::ReadMp4(out + "/" + name + ".mp4");
    ASSERT_TRUE(video.ok);
    EXPECT_EQ(video.codec, "h264");
    EXPECT_EQ(video.frames, c.frames);
    EXPECT_NEAR(video.seconds, c.seconds, 1.0 / video.fps);
    if (c.size) {
      EXPECT_EQ(video.size, *c.size);
    } else {
      EXPECT_TRUE(video.size.width() > 400 && video.size.width() < 1920 && video.size.height() > 300);
    }
    // The end of the run: each graphed series' hue is there. 4:2:0 colour shares a hue among 2 x 2
    // pixels, so a line one pixel wide keeps its hue only paled: counted are the pixels whose
    // departure from their own grey goes the colour's way by a third of the colour's own.
    std::map<QRgb, int> seriesOfColour;
    for (const auto& [colour, graph] : c.program.seriesColours) ++seriesOfColour[PaletteQColor(colour).rgb()];
    const auto hue = [](QRgb rgb) {
      const double grey = (qRed(rgb) + qGreen(rgb) + qBlue(rgb)) / 3.0;
      return std::array<double, 3>{qRed(rgb) - grey, qGreen(rgb) - grey, qBlue(rgb) - grey};
    };
    for (const auto& [colour, series] : seriesOfColour) {
      const std::array<double, 3> own = hue(colour);
      const double ownLength = own[0] * own[0] + own[1] * own[1] + own[2] * own[2];
      int near = 0;
      for (int y = 0; y < video.last.height(); ++y)
        for (int x = 0; x < video.last.width(); ++x) {
          const std::array<double, 3> pixel = hue(video.last.pixel(x, y));
          near += (pixel[0] * own[0] + pixel[1] * own[1] + pixel[2] * own[2]) > ownLength / 3;
        }
      EXPECT_GT(near, 200 * series) << std::hex << colour;
    }
  }
}

// Without --formats every format but the video is written.
TEST(CommandLine, WritesAllButTheVideoByDefault) {
  ScratchFolder home;
  const std::string out = home.path() + "/out";
  const Ran ran = RunProgram(SWAY_MONOSWAY_PATH, {"--export", QString::fromStdString(out), "--set", "txtTl=1"}, home);
  ASSERT_EQ(ran.exitCode, 0) << ran.error;
  const std::set<std::string> names = Names(out);
  for (const char* suffix : {".png", ".svg", ".pdf", ".gif", sway::kParameterSuffix, sway::kHistorySuffix})
    EXPECT_EQ(names.count("monosway" + std::string(suffix)), 1u) << suffix;
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(Bytes(out + "/monosway.pdf").substr(0, 4), "%PDF");
}

// The usage in the locale's language names every option.
TEST(CommandLine, HelpNamesEveryOption) {
  for (const auto& [program, lang, heading] :
       {std::tuple{Duosway().path, "ja_JP.UTF-8", "使い方"}, std::tuple{Monosway().path, "en_US.UTF-8", "Usage"}}) {
    ScratchFolder home;
    const Ran ran = RunProgram(program, {"--help"}, home, lang);
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_NE(ran.out.find(heading), std::string::npos) << ran.out;
    for (const char* option : {"--export", "--action", "--wave", "--component", "--unit", "--scale", "--set",
                               "--formats", "--size", "--fps", "--speed", "--building", "--name", "--exact", "--yes", "--help",
                               "initial-displacement", "initial-velocity", "steady-acceleration",
                               "steady-displacement", "wave", "gal", "mps2", "png", "svg", "pdf", "csv", "gif", "mp4",
                               "txtTs"})
      EXPECT_NE(ran.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
