// What a keyboard and a screen reader meet in a window: the Tab chain and the boxes' names.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace sway::gui::testing {

// The controls Tab visits from first, by name, until it comes back to first.
inline QStringList TabChain(QWidget& window, QWidget& first) {
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return {QStringLiteral("<window not active>")};
  first.setFocus(Qt::TabFocusReason);
  QStringList chain{first.objectName()};
  for (int stop = 0; stop < 60; ++stop) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    if (focus == &first) return chain;
    chain << (focus ? focus->objectName() : QStringLiteral("<none>"));
  }
  return chain << QStringLiteral("<no way back>");
}

// Each text box's name as the accessibility tree announces it, by control name.
inline QMap<QString, QString> SpokenBoxNames(const QWidget& window) {
  QMap<QString, QString> names;
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box);
    names.insert(box->objectName(), spoken ? spoken->text(QAccessible::Name) : QString());
  }
  return names;
}

}  // namespace sway::gui::testing
