// The start-up of a bare Qt program up to its first painted empty window: what the programs are measured against.
#include <QApplication>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  sway::bench::ExitAfterFirstPaint exitAfterFirstPaint(application);
  QWidget window;
  window.show();
  return application.exec();
}
