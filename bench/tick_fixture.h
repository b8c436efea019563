// The tick benchmarks' shared pieces: the timed tick loop and a main that
// draws into real windows without a display, in the programs' own font.
#pragma once

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <cstdlib>

#include "common/run/excitation.h"

// Under callgrind (valgrind --tool=callgrind --collect-atstart=no) only the
// timed ticks are counted, not the window's making and first paint.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define SWAY_COUNT_INSTRUCTIONS_ON CALLGRIND_START_INSTRUMENTATION
#define SWAY_COUNT_INSTRUCTIONS_OFF CALLGRIND_STOP_INSTRUMENTATION
#else
#define SWAY_COUNT_INSTRUCTIONS_ON
#define SWAY_COUNT_INSTRUCTIONS_OFF
#endif
#include "common/gui/window_style.h"

namespace sway::bench {

// A program's start-up structure under the steady acceleration wave for
// 320 s (32002 steps of 0.01 s), run once; Startup gives its start-up texts.
template <typename State, auto Startup>
const State& LongSteadyRun() {
  static const State state = [] {
    State computed;
    auto texts = Startup();
    texts["txtTl"] = "320";
    if (!RunAnalysis(computed, texts, ExcitationKind::SteadyAcceleration, {}, {.animate = true})) std::abort();
    return computed;
  }();
  return state;
}

// One tick and the repaint it causes, over a stretch of 100 steps from the
// benchmark's argument, so the value and peak boxes change as they do in a
// real display. The state is a copy: each tick advances its step.
template <typename Window, typename State>
void TimeTicks(benchmark::State& bench, Window& window, State state, ExcitationKind kind) {
  const int first = static_cast<int>(bench.range(0));
  window.show();
  QApplication::processEvents();
  int offset = 0;
  SWAY_COUNT_INSTRUCTIONS_ON;
  for (auto _ : bench) {
    state.StepIndex = first + offset;
    offset = (offset + 1) % 100;
    benchmark::DoNotOptimize(window.ShowTick(state, kind));
    QApplication::processEvents();
  }
  SWAY_COUNT_INSTRUCTIONS_OFF;
}

// The same ticks with the exact response drawn beside the computed one. The
// overlay's exact histories are made once, at the display's first tick, before the timing.
template <typename Window, typename State>
void TimeTicksWithExact(benchmark::State& bench, Window& window, const State& run, ExcitationKind kind) {
  QAction toggle;
  toggle.setCheckable(true);
  toggle.setChecked(true);
  window.SetExactToggle(&toggle);
  State first = run;
  first.StepIndex = static_cast<int>(bench.range(0));
  window.ShowTick(first, kind);
  TimeTicks(bench, window, run, kind);
}

// Registers BM_Tick (one tick, its frame, drawing and box texts, and the
// repaint it causes, early or late in the long steady run) and
// BM_TickWithExact (the same with the exact response drawn beside the
// computed one: at most 1.2 times the tick without) for a program's display.
template <typename Window, typename State, auto Startup>
bool RegisterTickBenchmarks() {
  for (const bool exact : {false, true}) {
    benchmark::RegisterBenchmark(exact ? "BM_TickWithExact" : "BM_Tick", [exact](benchmark::State& bench) {
      const State& run = LongSteadyRun<State, Startup>();
      Window window;
      window.Prepare(run);
      if (exact)
        TimeTicksWithExact(bench, window, run, ExcitationKind::SteadyAcceleration);
      else
        TimeTicks(bench, window, run, ExcitationKind::SteadyAcceleration);
    })->Arg(10)->Arg(30000)->Unit(benchmark::kMicrosecond);
  }
  return true;
}

inline int RunOffscreenBenchmarks(int argc, char** argv) {
  // The picture boxes draw for real, without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  gui::InstallJapaneseFont(application);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace sway::bench
