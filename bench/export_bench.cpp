// The command line's pictures: the display at the end of a default run written
// as PNG and SVG, against a grab of the same window through its pixmaps; and
// the default animation written as GIF and as MP4, each against its own
// playing time, and as GIF by the display window's menu; and the menu
// writing the same figures from the window on screen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

#include "bench/process_cpu.h"
#include "bench/tick_fixture.h"
#include "common/gui/animation_export.h"
#include "common/gui/command_line.h"
#include "common/gui/figure_export.h"
#include "duosway/inputs.h"
#include "duosway/picture_window.h"
#include "duosway/session.h"
#include "monosway/inputs.h"
#include "monosway/picture_window.h"
#include "monosway/session.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// The session's display painted tick by tick as on screen, through its pixmaps.
template <class Session, class Picture>
void PaintAsOnScreen(Session& session, Picture& screen, QAction& toggle) {
  screen.SetExactToggle(&toggle);
  screen.Prepare(session.Analysis());
  session.StartDisplay();
  while (!screen.Paint(session.NextFrame(ExcitationKind::SteadyAcceleration, screen.Peaks()))) {
  }
}

// Each iteration writes both pictures of the painted display; the grab of a
// display painted through its pixmaps, timed in the same run, is what a
// screenshot of the window costs. The budget is 200 ms an export.
template <class Session, class Picture, auto Startup>
void BM_ExportFigures(benchmark::State& bench) {
  Session session;
  const sway::ControlTexts texts = Startup();
  if (!session.Run(texts, ExcitationKind::SteadyAcceleration, true, {})) std::abort();
  QAction exactToggle;
  Picture display;
  sway::gui::PaintToTheEnd(session, display, exactToggle, ExcitationKind::SteadyAcceleration, false);

  QAction screenToggle;
  Picture screen;
  PaintAsOnScreen(session, screen, screenToggle);

  QTemporaryDir folder;
  sway::gui::ExportRequest request;
  request.directory = folder.path();
  request.name = QStringLiteral("figure");
  request.csv = false;
  request.pdf = false;
  double exportSeconds = 0, grabSeconds = 0;
  for (auto _ : bench) {
    const Clock::time_point start = Clock::now();
    QString problem;
    if (!sway::gui::WriteFigures(display, request, problem)) bench.SkipWithError("the pictures were not written");
    const Clock::time_point written = Clock::now();
    benchmark::DoNotOptimize(screen.grab());
    exportSeconds += Seconds(written - start);
    grabSeconds += Seconds(Clock::now() - written);
  }
  const double iterations = static_cast<double>(bench.iterations());
  bench.counters["export_ms"] = 1000 * exportSeconds / iterations;
  bench.counters["grab_ms"] = 1000 * grabSeconds / iterations;
  bench.counters["export_per_grab"] = exportSeconds / grabSeconds;
  bench.counters["export_per_budget"] = exportSeconds / iterations / 0.2;
}

// An animation's wall and CPU time over the iterations against its playing
// time; the budget is half of it.
void PlayingCounters(benchmark::State& bench, double wallSeconds, double cpuSeconds, double playing) {
  const double iterations = static_cast<double>(bench.iterations());
  bench.counters["playing_s"] = playing;
  bench.counters["export_s"] = wallSeconds / iterations;
  bench.counters["wall_per_playing"] = wallSeconds / iterations / playing;
  bench.counters["cpu_per_playing"] = cpuSeconds / iterations / playing;
  bench.counters["wall_per_budget"] = wallSeconds / iterations / (0.5 * playing);
}

// Each iteration paints a default run's display tick by tick and writes its
// animation (25 frames a second at the real pace, the window's own size) as a
// GIF or as an H.264 video, as the command line does. The budget is half the
// animation's playing time, of wall time and of this process's CPU time alike.
template <class Session, class Picture, auto Startup, bool Video>
void BM_ExportAnimation(benchmark::State& bench) {
  const sway::ControlTexts texts = Startup();
  QTemporaryDir folder;
  sway::gui::ExportRequest request;
  request.directory = folder.path();
  request.name = QStringLiteral("animation");
  request.gif = !Video;
  request.mp4 = Video;
  double wallSeconds = 0, cpuSeconds = 0, playing = 0;
  for (auto _ : bench) {
    // A run of its own each time, untimed: the display is painted from the run's first step.
    Session session;
    if (!session.Run(texts, ExcitationKind::SteadyAcceleration, true, {})) std::abort();
    // The display's last tick is at step StepCount - 2.
    playing = (session.Analysis().StepCount - 2) * session.Analysis().Ts;
    const Clock::time_point start = Clock::now();
    const double cpuStart = sway::bench::CpuSecondsOf(getpid()).value_or(0);
    QAction exactToggle;
    Picture display;
    sway::gui::AnimationRecorder animation(display, request, session.Analysis().Ts);
    QString problem;
    if (!animation.Open(problem)) bench.SkipWithError("the animation was not begun");
    sway::gui::PaintToTheEnd(session, display, exactToggle, ExcitationKind::SteadyAcceleration, false,
                             [&](int shown, bool last) { animation.Shown(shown, last); });
    if (!animation.Finish(problem)) bench.SkipWithError("the animation was not written");
    cpuSeconds += sway::bench::CpuSecondsOf(getpid()).value_or(0) - cpuStart;
    wallSeconds += Seconds(Clock::now() - start);
  }
  PlayingCounters(bench, wallSeconds, cpuSeconds, playing);
}

// Each iteration writes a default run's animation, as GIF or MP4, the way
// the display window's menu does (25 frames a second at the real pace, the
// window's own size): a replay of the run in a hidden display, painted in slices from a
// zero timer with the progress window shown, the file put in place at the end.
// Its wall and CPU time against the animation's playing time; the budget,
// as the command line's, is half of it.
template <class Session, class Picture, auto Startup, sway::gui::AnimationFormat Format>
void BM_DialogAnimation(benchmark::State& bench) {
  const sway::ControlTexts texts = Startup();
  QTemporaryDir folder;
  QWidget owner;
  // The display's own size, as the dialog proposes it; no window of it is made while timed.
  const QSize size = Picture().size();
  double wallSeconds = 0, cpuSeconds = 0, playing = 0;
  for (auto _ : bench) {
    Session session;
    if (!session.Run(texts, ExcitationKind::SteadyAcceleration, true, {})) std::abort();
    playing = (session.Analysis().StepCount - 2) * session.Analysis().Ts;
    const Clock::time_point start = Clock::now();
    const double cpuStart = sway::bench::CpuSecondsOf(getpid()).value_or(0);
    sway::gui::AnimationSettings settings;
    settings.size = size;
    settings.format = Format;
    settings.path = folder.filePath(sway::gui::AnimationFileName(Format));
    bool written = false;
    QEventLoop loop;
    sway::gui::AnimationExport* job =
        sway::gui::StartAnimationExport<Picture>(owner, *session.ReplayDisplay(false), settings, nullptr);
    QObject::connect(job, &sway::gui::AnimationExport::ended, &loop, [&](bool done) {
      written = done;
      loop.quit();
    });
    loop.exec();
    if (!written) bench.SkipWithError("the animation was not written");
    cpuSeconds += sway::bench::CpuSecondsOf(getpid()).value_or(0) - cpuStart;
    wallSeconds += Seconds(Clock::now() - start);
  }
  PlayingCounters(bench, wallSeconds, cpuSeconds, playing);
}

// The display window's menu on a display painted as on screen (through its
// pixmaps): the PNG at 1x and 2x and the SVG, the boxes painting their kept
// drawings as paths for each; the budget is 200 ms for the PNG and SVG.
template <class Session, class Picture, auto Startup>
void BM_MenuFigures(benchmark::State& bench) {
  Session session;
  if (!session.Run(Startup(), ExcitationKind::SteadyAcceleration, true, {})) std::abort();
  QAction toggle;
  Picture screen;
  PaintAsOnScreen(session, screen, toggle);
  QTemporaryDir folder;
  const QString png = folder.filePath(QStringLiteral("figure.png")), svg = folder.filePath(QStringLiteral("figure.svg"));
  const QString png2 = folder.filePath(QStringLiteral("figure2.png"));
  double exportSeconds = 0, twiceSeconds = 0;
  for (auto _ : bench) {
    const Clock::time_point start = Clock::now();
    QString problem;
    if (!sway::gui::WriteFigurePng(screen, screen.size(), png, problem) ||
        !sway::gui::WriteFigureSvg(screen, screen.size(), svg, problem))
      bench.SkipWithError("the figures were not written");
    const Clock::time_point written = Clock::now();
    if (!sway::gui::WriteFigurePng(screen, 2 * screen.size(), png2, problem)) bench.SkipWithError("no 2x figure");
    exportSeconds += Seconds(written - start);
    twiceSeconds += Seconds(Clock::now() - written);
  }
  const double iterations = static_cast<double>(bench.iterations());
  bench.counters["png_svg_ms"] = 1000 * exportSeconds / iterations;
  bench.counters["png_2x_ms"] = 1000 * twiceSeconds / iterations;
  bench.counters["png_svg_per_budget"] = exportSeconds / iterations / 0.2;
}

BENCHMARK(BM_MenuFigures<duosway::Session, duosway::PictureWindow, &duosway::StartupTexts>)
    ->Name("duosway_menu_png_svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFigures<monosway::Session, monosway::PictureWindow, &monosway::StartupTexts>)
    ->Name("monosway_menu_png_svg")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ExportFigures<duosway::Session, duosway::PictureWindow, &duosway::StartupTexts>)
    ->Name("duosway_export_png_svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFigures<monosway::Session, monosway::PictureWindow, &monosway::StartupTexts>)
    ->Name("monosway_export_png_svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAnimation<duosway::Session, duosway::PictureWindow, &duosway::StartupTexts, false>)
    ->Name("duosway_export_gif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAnimation<monosway::Session, monosway::PictureWindow, &monosway::StartupTexts, false>)
    ->Name("monosway_export_gif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAnimation<duosway::Session, duosway::PictureWindow, &duosway::StartupTexts, true>)
    ->Name("duosway_export_mp4")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAnimation<monosway::Session, monosway::PictureWindow, &monosway::StartupTexts, true>)
    ->Name("monosway_export_mp4")
    ->Unit(benchmark::kMillisecond);

using sway::gui::AnimationFormat;
BENCHMARK(BM_DialogAnimation<duosway::Session, duosway::PictureWindow, &duosway::StartupTexts, AnimationFormat::Gif>)
    ->Name("duosway_dialog_gif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogAnimation<monosway::Session, monosway::PictureWindow, &monosway::StartupTexts, AnimationFormat::Gif>)
    ->Name("monosway_dialog_gif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogAnimation<duosway::Session, duosway::PictureWindow, &duosway::StartupTexts, AnimationFormat::Mp4>)
    ->Name("duosway_dialog_mp4")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogAnimation<monosway::Session, monosway::PictureWindow, &monosway::StartupTexts, AnimationFormat::Mp4>)
    ->Name("monosway_dialog_mp4")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return sway::bench::RunOffscreenBenchmarks(argc, argv); }
