// Cost of one animation tick of the one-mass display early and late in a long run: it must not grow with the step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "bench/tick_fixture.h"
#include "monosway/analysis.h"
#include "monosway/picture_window.h"

namespace {

using monosway::AnalysisState;

const bool kRegistered =
    sway::bench::RegisterTickBenchmarks<monosway::PictureWindow, AnalysisState, &monosway::StartupTexts>();

}  // namespace

int main(int argc, char** argv) { return sway::bench::RunOffscreenBenchmarks(argc, argv); }
