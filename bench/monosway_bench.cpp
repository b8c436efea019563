// Speed of the one-mass run: a full run of each action against a bare loop of the same recurrence, per step.
#include "bench/program_runs.h"
#include "monosway/analysis.h"

const bool kRegistered =
    sway::bench::RegisterProgramRuns<monosway::AnalysisState, sway::bench::MonoBare, &monosway::StartupTexts>(&monosway::AnalysisState::Dis);
