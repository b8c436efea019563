// Where every named control of a window sits, for checks that nothing moved.
#pragma once

#include <QApplication>
#include <QMap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace sway::gui::testing {

// Each named child's rectangle in window coordinates, after pending layouts ran.
inline QMap<QString, QRect> ControlGeometry(const QWidget& window) {
  QApplication::processEvents();
  QMap<QString, QRect> where;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (control->objectName().isEmpty() || control->isWindow()) continue;
    where.insert(control->objectName(), QRect(control->mapTo(&window, QPoint(0, 0)), control->size()));
  }
  return where;
}

}  // namespace sway::gui::testing
