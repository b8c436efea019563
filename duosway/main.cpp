#include <QApplication>

#include "common/gui/window_style.h"
#include "duosway/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  sway::gui::PrepareApplication(application);
  duosway::MainWindow window;
  window.show();
  return application.exec();
}
