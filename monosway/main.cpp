#include <QApplication>

#include "common/gui/window_style.h"
#include "monosway/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  sway::gui::InstallJapaneseFont(application);
  // The main window hides behind every dialog and the display; the program
  // ends through the exit question only, never because no window is shown.
  application.setQuitOnLastWindowClosed(false);
  monosway::MainWindow window;
  window.show();
  return application.exec();
}
