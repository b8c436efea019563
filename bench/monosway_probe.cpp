// monosway's start-up up to its first painted main window.
#include "bench/first_paint.h"
#include "monosway/main_window.h"

int main(int argc, char* argv[]) { return sway::bench::ProbeProgram<monosway::MainWindow>(argc, argv); }
