// Cost of one two-mass animation tick early and late in a long run, and the main window's memory after a run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/gui/animation_driver.h"
#include "bench/tick_fixture.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"
#include "duosway/analysis.h"
#include "duosway/main_window.h"
#include "duosway/picture_window.h"

namespace {

using duosway::AnalysisState;

// Resident set of this process in kB.
double ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      double kb = 0;
      fields >> kb;
      return kb;
    }
  }
  return 0;
}

void Settle() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

// The main window after a full default run with its animation played to
// the end, against an empty window shown the same way before it; with the
// resident size after showing and after a run without the display.
void BM_MainWindowMemory(benchmark::State& bench) {
  for (auto _ : bench) {
    double emptyKb = 0;
    {
      QWidget empty;
      empty.show();
      Settle();
      emptyKb = ResidentKb();
    }
    sway::gui::SetMessageHandler([](const sway::gui::MessageRequest&) { return sway::gui::MessageAnswer::Ok; });
    duosway::MainWindow window;
    window.show();
    Settle();
    bench.counters["shown_kB"] = ResidentKb();
    // Where the memory goes: a run without the display first, then one with it.
    window.findChild<QCheckBox*>(QStringLiteral("chkPicture"))->setChecked(false);
    window.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
    Settle();
    bench.counters["run_kB"] = ResidentKb();
    window.findChild<QCheckBox*>(QStringLiteral("chkPicture"))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
    // Every tick as fast as the event loop allows: the 25 ms pace only stretches the wait.
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(0);
    while (window.Animation().IsRunning()) QApplication::processEvents();
    Settle();
    const double mainKb = ResidentKb();
    sway::gui::SetMessageHandler(nullptr);
    if (window.State().StepIndex != window.State().StepCount - 1) bench.SkipWithError("the animation did not end");
    bench.counters["empty_window_kB"] = emptyKb;
    bench.counters["main_window_kB"] = mainKb;
    bench.counters["ratio"] = mainKb / emptyKb;
  }
}

// Once per process whatever the repetitions asked for: a second pass would start from the first one's memory.
BENCHMARK(BM_MainWindowMemory)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
const bool kRegistered =
    sway::bench::RegisterTickBenchmarks<duosway::PictureWindow, AnalysisState, &duosway::StartupTexts>();

}  // namespace

int main(int argc, char** argv) { return sway::bench::RunOffscreenBenchmarks(argc, argv); }
