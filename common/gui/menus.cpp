/*
 * Builds the menu bar with its tools menu, ties the spectrum entry to the caller's function and
 * hands the new toggle back through the reference argument.
 */
#include "common/gui/menus.h"

#include <QCoreApplication>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "common/gui/accuracy_controls.h"

namespace sway::gui {

QMenuBar* MakeMenuBar(QWidget* window, const std::function<void()>& openSpectrum, QAction*& exactToggle) {
  auto* bar = new QMenuBar(window);
  bar->setObjectName(QStringLiteral("mnuBar"));
  bar->setNativeMenuBar(false);  // inside the window on every desktop
  QMenu* tools = bar->addMenu(QCoreApplication::translate("Menus", "ツール(&T)"));
  tools->setObjectName(QStringLiteral("mnuTools"));
  QAction* spectrum = tools->addAction(QCoreApplication::translate("Menus", "応答スペクトル(&R)…"));
  spectrum->setObjectName(QStringLiteral("mnuSpectrum"));
  // With the window as the connection's context, openSpectrum is no longer called once the window
  // is gone.
  QObject::connect(spectrum, &QAction::triggered, window, openSpectrum);
  exactToggle = AddExactToggle(*tools);
  return bar;
}

}  // namespace sway::gui
