// Cost of one animation tick of the one-mass display early and late in a long run: it must not grow with the step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "bench/tick_fixture.h"
#include "monosway/analysis.h"
#include "monosway/picture_window.h"

namespace {

using monosway::AnalysisState;
using sway::ExcitationKind;

const AnalysisState& LongRun() { return sway::bench::LongSteadyRun<AnalysisState, &monosway::StartupTexts>(); }

// One tick and the repaint it causes, early or late in the run.
void BM_Tick(benchmark::State& bench) {
  monosway::PictureWindow window;
  window.Prepare(LongRun().NaturalPeriod);
  sway::bench::TimeTicks(bench, window, LongRun(), ExcitationKind::SteadyAcceleration);
}
BENCHMARK(BM_Tick)->Arg(10)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The same with the exact response drawn beside the computed one: at most 1.2 times the tick without.
void BM_TickWithExact(benchmark::State& bench) {
  monosway::PictureWindow window;
  window.Prepare(LongRun().NaturalPeriod);
  sway::bench::TimeTicksWithExact(bench, window, LongRun(), ExcitationKind::SteadyAcceleration);
}
BENCHMARK(BM_TickWithExact)->Arg(10)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return sway::bench::RunOffscreenBenchmarks(argc, argv); }
