// duosway's start-up up to its first painted main window.
#include "bench/first_paint.h"
#include "duosway/main_window.h"

int main(int argc, char* argv[]) { return sway::bench::ProbeProgram<duosway::MainWindow>(argc, argv); }
