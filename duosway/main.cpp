/*
 * Hands the command line to the shared launcher, with MainWindow as window.
 */
#include "common/gui/window_style.h"
#include "duosway/main_window.h"

int main(int argc, char* argv[]) { return sway::gui::RunProgram<duosway::MainWindow>(argc, argv); }
