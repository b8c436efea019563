#include <QApplication>

#include "common/gui/window_style.h"
#include "monosway/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  sway::gui::PrepareApplication(application);
  monosway::MainWindow window;
  window.show();
  return application.exec();
}
