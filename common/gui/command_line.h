// The command line of both programs: a run's display and files exported into
// a folder without a display. It drives the program's session as the main
// window does and renders the program's own display window, never shown, once
// every tick of the run is painted.
#pragma once

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/files/paths.h"
#include "common/gui/animation_recorder.h"
#include "common/gui/picture_box.h"
#include "common/gui/window_style.h"
#include "common/messages/outcome.h"
#include "common/records/ground_record.h"
#include "common/run/control_texts.h"
#include "common/run/excitation.h"
#include "common/run/input_table.h"
#include "common/run/run_shell.h"

namespace sway::gui {

// How the command line ends: written, refused as the window refuses, or not understood.
inline constexpr int kExported = 0;
inline constexpr int kRefused = 1;
inline constexpr int kBadUsage = 2;

// What a program tells the command line of itself.
struct CommandLineProgram {
  QString name;                         // "duosway": the pictures' name unless --name says another
  std::vector<std::string> boxNames;    // its input boxes' control names, in the window's order
  ControlTexts startupTexts;            // what they hold when the window opens
};

// One export as the arguments ask it.
struct ExportRequest {
  bool help = false;
  QString directory;
  ExcitationKind kind = ExcitationKind::SteadyAcceleration;  // the window's own first choice
  bool kindNamed = false;
  std::optional<QString> wave;
  RecordOptions record;  // component, unit; the scale from scaleText
  QString scaleText = QStringLiteral("1");
  std::vector<std::pair<std::string, std::string>> sets;  // control name, text, in the order given
  bool png = true, svg = true, csv = true, gif = true;
  bool pdf = true, mp4 = false;  // the display as one vector page; the animation as a video, only when asked
  std::optional<QSize> size;  // the picture's; none: the display window's own (or the building's)
  int fps = 25;               // the animation's frames a second of playing time
  double speed = 1;           // the animation's speed-up over the run's real pace
  bool building = false;      // the animation of the building alone
  bool yes = false;           // the stability question answered yes
  bool exact = false;         // the exact overlay on the display and its file among the results
  QString name;               // the pictures' base name
};

// True when the arguments ask for the command line rather than the window.
bool WantsCommandLine(int argc, char* argv[]);

// The arguments read; problem says why they cannot be (empty when they can).
// Names are checked against the program's boxes here.
ExportRequest ReadArguments(const QStringList& arguments, const CommandLineProgram& program, QString& problem);

// The usage in the current language.
QString Usage(const CommandLineProgram& program);

// The texts the run reads: the window's start-up texts, the chosen record's
// boxes, then each --set in turn.
ControlTexts ExportTexts(const ExportRequest& request, const CommandLineProgram& program,
                         const std::optional<RecordBoxTexts>& recordBoxes);

// The record --wave names, read as the wave dialog reads it; why not in problem.
std::optional<GroundRecord> ReadExportRecord(const ExportRequest& request, QString& problem);

// The display window as it stands drawn as a PNG and an SVG of the request's
// size and a one-page PDF into the folder, those the request names; false with
// the reason when a file cannot be written.
bool WriteFigures(QWidget& display, const ExportRequest& request, QString& problem);

// What the command line writes on its two streams.
void SayOut(const QString& text);
void SayError(const QString& text);

// What answers the stability question on the command line.
QString DeclinedHint();

// The folder made if it is not there yet; false after saying why it cannot be.
bool EnsureExportFolder(const QString& directory);

// No display needed: the offscreen platform, set before the application is made.
void PrepareCommandLineEnvironment();
// The language the window would start in (the kept choice, else the locale's), nothing kept after.
Language CommandLineLanguage();

// The display of the session's last run prepared as the controller prepares
// it and painted to its last tick, as the animation would leave it; its
// boxes draw as paths, so a picture of it at any size holds the lines.
// shown(step, last) is told after each tick the step whose time its boxes show.
template <class Session, class Picture, class Shown>
void PaintToTheEnd(Session& session, Picture& display, QAction& exactToggle, ExcitationKind kind, bool exact,
                   Shown&& shown) {
  session.SetExact(exact);
  PrepareHiddenDisplay(display, exactToggle, exact, session.Analysis());
  session.StartDisplay();
  while (!PaintNextTick(session, display, kind, shown)) {
  }
}
template <class Session, class Picture>
void PaintToTheEnd(Session& session, Picture& display, QAction& exactToggle, ExcitationKind kind, bool exact) {
  PaintToTheEnd(session, display, exactToggle, kind, exact, [](int, bool) {});
}

// The export itself, over the program's session and display window (see
// MainController::Run for the window's way through the same steps).
template <class Session, class Picture>
int RunExport(const ExportRequest& request, const CommandLineProgram& program) {
  Session session;
  std::optional<RecordBoxTexts> recordBoxes;
  if (request.wave) {
    QString problem;
    std::optional<GroundRecord> record = ReadExportRecord(request, problem);
    if (!record) {
      SayError(problem);
      return kRefused;
    }
    RecordBoxTexts boxes;
    const Outcome chosen = session.ChooseRecord(std::move(*record), request.record, false, boxes);
    if (!chosen) {
      SayError(QString::fromStdString(MessageText(chosen, CurrentLanguage())));
      return kRefused;
    }
    recordBoxes = boxes;
  }
  const ControlTexts texts = ExportTexts(request, program, recordBoxes);
  const Outcome periods = session.NaturalPeriods(texts);
  if (!periods) {
    SayError(QString::fromStdString(MessageText(periods, CurrentLanguage())));
    return kRefused;
  }
  QString question;
  const RunResult result = session.Run(texts, request.kind, true, [&](const auto& warning) {
    if (!warning) return true;
    if (request.yes && !warning->runStops) return true;
    question = QString::fromStdString(warning->message);
    return false;
  });
  if (!result) {
    SayError(result.declined ? question + QLatin1Char('\n') + DeclinedHint()
                             : QString::fromStdString(MessageText(result, CurrentLanguage())));
    return kRefused;
  }

  // The folder first: the animation is written as the display is painted.
  if (!EnsureExportFolder(request.directory)) return kRefused;
  QAction exactToggle;
  Picture display;
  QString problem;
  if (request.gif || request.mp4) {
    AnimationRecorder animation(display, request, session.Analysis().Ts);
    if (!animation.Open(problem)) {
      SayError(problem);
      return kRefused;
    }
    PaintToTheEnd(session, display, exactToggle, request.kind, request.exact,
                  [&](int shown, bool last) { animation.Shown(shown, last); });
    if (!animation.Finish(problem)) {
      SayError(problem);
      return kRefused;
    }
  } else {
    PaintToTheEnd(session, display, exactToggle, request.kind, request.exact);
  }

  if (request.csv) {
    session.SetDestination(JoinPath(request.directory.toStdString(), request.name.toStdString()));
    const Outcome saved = session.Save(texts);
    if (!saved) {
      SayError(QString::fromStdString(MessageText(saved, CurrentLanguage())));
      return kRefused;
    }
  }
  if (!WriteFigures(display, request, problem)) {
    SayError(problem);
    return kRefused;
  }
  return kExported;
}

// The command line's whole life: the offscreen platform, the language as the
// window would start in, the arguments read and the export run.
template <class Session, class Picture>
int RunCommandLine(int argc, char* argv[], const CommandLineProgram& program) {
  PrepareCommandLineEnvironment();
  QApplication application(argc, argv);
  PrepareApplication(application);
  ChooseLanguage(CommandLineLanguage());
  QString problem;
  const ExportRequest request = ReadArguments(application.arguments().mid(1), program, problem);
  if (!problem.isEmpty()) {
    SayError(problem);
    return kBadUsage;
  }
  if (request.help) {
    SayOut(Usage(program));
    return kExported;
  }
  return RunExport<Session, Picture>(request, program);
}

// The program's start: the command line when the arguments ask for it, else its main window.
template <class MainWindow, class Session, class Picture, class Numbers, std::size_t N>
int RunProgramOrCommandLine(int argc, char* argv[], const char* name,
                            const std::array<InputBox<Numbers>, N>& boxes) {
  if (!WantsCommandLine(argc, argv)) return RunProgram<MainWindow>(argc, argv);
  CommandLineProgram program{QString::fromLatin1(name), {}, StartupTexts<Numbers>(boxes)};
  for (const InputBox<Numbers>& box : boxes) program.boxNames.emplace_back(box.name);
  return RunCommandLine<Session, Picture>(argc, argv, program);
}

}  // namespace sway::gui
