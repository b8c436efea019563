// Start-up probes end their process once the first window is on the screen.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "common/gui/window_style.h"

namespace sway::bench {

// Ends the process, without tearing anything down, right after the first
// paint of an exposed window: the queued call runs once that paint and its
// flush to the screen are done. A probe that never paints gives up after a minute.
class ExitAfterFirstPaint : public QObject {
 public:
  explicit ExitAfterFirstPaint(QCoreApplication& application) {
    application.installEventFilter(this);
    QTimer::singleShot(60000, [] { std::_Exit(3); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (painted_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    const QWindow* window = static_cast<QWidget*>(watched)->window()->windowHandle();
    if (window == nullptr || !window->isExposed()) return false;
    painted_ = true;
    QMetaObject::invokeMethod(this, [] { std::_Exit(0); }, Qt::QueuedConnection);
    return false;
  }

 private:
  bool painted_ = false;
};

// A program's main up to its first painted main window, as its main.cpp does it.
template <typename MainWindow>
int ProbeProgram(int argc, char* argv[]) {
  gui::PrepareEnvironment();
  QApplication application(argc, argv);
  ExitAfterFirstPaint exitAfterFirstPaint(application);
  gui::PrepareApplication(application);
  MainWindow window;
  window.show();
  return application.exec();
}

}  // namespace sway::bench
