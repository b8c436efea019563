// duosway's start-up up to its first painted main window, as its main.cpp does it.
#include <QApplication>

#include "bench/first_paint.h"
#include "common/gui/window_style.h"
#include "duosway/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  sway::bench::ExitAfterFirstPaint exitAfterFirstPaint(application);
  sway::gui::PrepareApplication(application);
  duosway::MainWindow window;
  window.show();
  return application.exec();
}
