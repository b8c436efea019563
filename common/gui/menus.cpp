#include "common/gui/menus.h"

#include <QCoreApplication>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "common/gui/accuracy_controls.h"
#include "common/gui/language.h"

namespace sway::gui {

QMenuBar* MakeMenuBar(QWidget* window, const std::function<void()>& openSpectrum, QAction*& exactToggle) {
  auto* bar = new QMenuBar(window);
  bar->setObjectName(QStringLiteral("mnuBar"));
  bar->setNativeMenuBar(false);  // inside the window on every desktop
  QMenu* tools = bar->addMenu(QString());
  tools->setObjectName(QStringLiteral("mnuTools"));
  QAction* spectrum = tools->addAction(QString());
  spectrum->setObjectName(QStringLiteral("mnuSpectrum"));
  QObject::connect(spectrum, &QAction::triggered, window, openSpectrum);
  exactToggle = AddExactToggle(*tools);
  const auto retranslate = [tools, spectrum, toggle = exactToggle] {
    tools->setTitle(QCoreApplication::translate("Menus", "ツール(&T)"));
    spectrum->setText(QCoreApplication::translate("Menus", "応答スペクトル(&R)…"));
    RetranslateExactToggle(*toggle);
  };
  retranslate();
  FollowLanguage(*bar, retranslate);
  AddLanguageMenu(*bar, QLatin1Char('L'));
  return bar;
}

}  // namespace sway::gui
