// The main windows' menu bar, where commands beyond the classic controls live.
#pragma once

class QMenu;
class QMenuBar;
class QWidget;

namespace sway::gui {

// A menu bar with the tools menu "ツール(T)" (toolsMenu is set to it). Its
// access keys take no letter a control of the main windows uses (W, A, C, S, X).
QMenuBar* MakeMenuBar(QWidget* window, QMenu*& toolsMenu);

}  // namespace sway::gui
