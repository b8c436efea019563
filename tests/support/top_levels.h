// The programs' windows as a test finds them, and the posted events that lay
// them out again let through.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

namespace sway::testing {

enum class Shown { Any, Only };

// The top-level window of that object name (only a visible one, if asked); null when there is none.
inline QWidget* TopLevel(const QString& name, Shown shown = Shown::Any) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && (shown == Shown::Any || widget->isVisible())) return widget;
  return nullptr;
}

// The windows laid out again for new captions or a new zoom: the layouts and the window system answer by posted events.
inline void Settle() {
  for (int round = 0; round < 5; ++round) QApplication::processEvents();
}

}  // namespace sway::testing
