#include "common/gui/command_line.h"
#include "monosway/inputs.h"
#include "monosway/main_window.h"
#include "monosway/picture_window.h"
#include "monosway/session.h"

// The window, or with --export the run's display and files written without one.
int main(int argc, char* argv[]) {
  return sway::gui::RunProgramOrCommandLine<monosway::MainWindow, monosway::Session, monosway::PictureWindow>(
      argc, argv, "monosway", monosway::kInputBoxes);
}
