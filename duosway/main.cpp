#include "common/gui/command_line.h"
#include "duosway/inputs.h"
#include "duosway/main_window.h"
#include "duosway/picture_window.h"
#include "duosway/session.h"

// The window, or with --export the run's display and files written without one.
int main(int argc, char* argv[]) {
  return sway::gui::RunProgramOrCommandLine<duosway::MainWindow, duosway::Session, duosway::PictureWindow>(
      argc, argv, "duosway", duosway::kInputBoxes);
}
