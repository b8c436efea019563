#include "common/gui/menus.h"

#include <QMenu>
#include <QMenuBar>

namespace sway::gui {

QMenuBar* MakeMenuBar(QWidget* window, QMenu*& toolsMenu) {
  auto* bar = new QMenuBar(window);
  bar->setObjectName(QStringLiteral("mnuBar"));
  bar->setNativeMenuBar(false);  // inside the window on every desktop
  toolsMenu = bar->addMenu(QStringLiteral("ツール(&T)"));
  toolsMenu->setObjectName(QStringLiteral("mnuTools"));
  return bar;
}

}  // namespace sway::gui
