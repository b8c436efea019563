/*
 * Builds a main window's menu bar, with or without the comparison item, through one shared
 * function. The tools menu and its items are made first and given their texts by one lambda, at
 * the start and again at each language change. The zoom and language menus come from their own
 * helpers.
 */
#include "common/gui/menus.h"

#include <QCoreApplication>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "common/gui/accuracy_controls.h"
#include "common/gui/language.h"
#include "common/gui/zoom.h"

namespace sway::gui {

namespace {

// A null compareToggle leaves the comparison item out; otherwise the pointer it addresses is set
// to the new action.
QMenuBar* MakeBar(QWidget* window, const std::function<void()>& openSpectrum, QAction*& exactToggle,
                  QAction** compareToggle) {
  auto* bar = new QMenuBar(window);
  bar->setObjectName(QStringLiteral("mnuBar"));
  bar->setNativeMenuBar(false);  // inside the window on every desktop
  QMenu* tools = bar->addMenu(QString());
  tools->setObjectName(QStringLiteral("mnuTools"));
  QAction* spectrum = tools->addAction(QString());
  spectrum->setObjectName(QStringLiteral("mnuSpectrum"));
  QObject::connect(spectrum, &QAction::triggered, window, openSpectrum);
  exactToggle = AddExactToggle(*tools);
  QAction* compare = nullptr;
  if (compareToggle) {
    compare = tools->addAction(QString());
    compare->setObjectName(QStringLiteral("mnuCompare"));
    compare->setCheckable(true);
    *compareToggle = compare;
  }
  // Captures pointers by value, since the lambda is kept after this call returns and exactToggle
  // is the caller's variable.
  const auto retranslate = [tools, spectrum, toggle = exactToggle, compare] {
    tools->setTitle(QCoreApplication::translate("Menus", "ツール(&T)"));
    spectrum->setText(QCoreApplication::translate("Menus", "応答スペクトル(&R)…"));
    RetranslateExactToggle(*toggle);
    if (compare) compare->setText(QCoreApplication::translate("Menus", "前回の結果を重ねる(&P)"));
  };
  // FollowLanguage waits for a change, so without this call the titles would start out blank.
  retranslate();
  FollowLanguage(*bar, retranslate);
  AddZoomMenu(*bar);
  AddLanguageMenu(*bar, QLatin1Char('L'));
  return bar;
}

}  // namespace

QMenuBar* MakeMenuBar(QWidget* window, const std::function<void()>& openSpectrum, QAction*& exactToggle) {
  return MakeBar(window, openSpectrum, exactToggle, nullptr);
}

QMenuBar* MakeMenuBar(QWidget* window, const std::function<void()>& openSpectrum, QAction*& exactToggle,
                      QAction*& compareToggle) {
  return MakeBar(window, openSpectrum, exactToggle, &compareToggle);
}

}  // namespace sway::gui
