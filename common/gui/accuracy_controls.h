// The method's accuracy in the windows: the stability question before a run,
// and the exact-response overlay's one toggle in the tools menu and the graphs' menus.
#pragma once

#include <optional>
#include <span>

#include "common/method_accuracy.h"

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace sway::gui {

class PictureBox;

// True to run: no warning, or Yes to its question (question icon, its title and message).
bool ConfirmRun(QWidget* parent, const std::optional<StabilityWarning>& warning);

// The checkable "厳密解の表示(&E)" (mnuExact) at the end of the tools menu,
// off. The main window keeps it, so the choice holds for the program's session.
QAction* AddExactToggle(QMenu& toolsMenu);

// Puts the toggle in each graph's context menu and adds the status line
// lblAccuracy below the window's controls, shown while the toggle is on: the
// window then grows by the line, and no control moves. Call it once the
// window has its fixed size.
QLabel* AttachExactToggle(QWidget& window, std::span<PictureBox* const> graphs, QAction& toggle);

}  // namespace sway::gui
