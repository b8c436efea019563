// Cost of one animation tick of the one-mass display early and late in a long run: it must not grow with the step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "monosway/analysis.h"
#include "monosway/picture_window.h"

namespace {

using monosway::AnalysisState;
using sway::ExcitationKind;

// The start-up steady acceleration wave over 320 s: 32002 steps of 0.01 s.
const AnalysisState& LongRun() {
  static const AnalysisState state = [] {
    AnalysisState computed;
    const monosway::ControlTexts texts{{"txtK", "300"},  {"txtW", "100000"},   {"txtH", "2"},
                                       {"txtTs", "0.01"}, {"txtTl", "320"},     {"txtOrgCycle", "1"},
                                       {"txtCacMax", "300"}};
    if (!monosway::RunAnalysis(computed, texts, ExcitationKind::SteadyAcceleration, {}, {true})) std::abort();
    return computed;
  }();
  return state;
}

// One tick and the repaint it causes, over a stretch of 100 steps from the
// given one so the value and peak boxes change as they do in a real display.
void BM_Tick(benchmark::State& bench) {
  const int first = static_cast<int>(bench.range(0));
  AnalysisState state = LongRun();
  monosway::PictureWindow window;
  window.show();
  QApplication::processEvents();
  int offset = 0;
  for (auto _ : bench) {
    state.StepIndex = first + offset;
    offset = (offset + 1) % 100;
    benchmark::DoNotOptimize(window.ShowTick(state, ExcitationKind::SteadyAcceleration));
    QApplication::processEvents();
  }
}
BENCHMARK(BM_Tick)->Arg(10)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The picture boxes draw for real, without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
