/*
 * Hands the process arguments to the shared runner with MainWindow.
 */
#include "common/gui/window_style.h"
#include "monosway/main_window.h"

int main(int argc, char* argv[]) { return sway::gui::RunProgram<monosway::MainWindow>(argc, argv); }
