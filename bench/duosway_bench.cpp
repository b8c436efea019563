// Speed of the two-mass run: a full run of each action against a bare loop of the same recurrence, per step.
#include "bench/program_runs.h"
#include "duosway/analysis.h"

const bool kRegistered =
    sway::bench::RegisterProgramRuns<duosway::AnalysisState, sway::bench::DuoBare, &duosway::StartupTexts>(&duosway::AnalysisState::Dis2);
