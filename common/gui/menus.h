// The main windows' menu bar, where commands beyond the classic controls live.
#pragma once

#include <functional>

class QAction;
class QMenuBar;
class QWidget;

namespace sway::gui {

// A menu bar with the tools menu "ツール(T)" (mnuTools): "応答スペクトル(R)…"
// (mnuSpectrum), which calls openSpectrum, and the exact-response toggle,
// which exactToggle is set to; then the zoom menu "表示倍率(Z)" and the
// language menu "言語 / Language(L)". Its access keys take no letter a
// control of the main windows uses (W, A, C, S, X), in either language; its
// texts follow a language change.
QMenuBar* MakeMenuBar(QWidget* window, const std::function<void()>& openSpectrum, QAction*& exactToggle);
// The same, with the checkable "前回の結果を重ねる(&P)" (mnuCompare, off) after
// the exact-response toggle, which compareToggle is set to.
QMenuBar* MakeMenuBar(QWidget* window, const std::function<void()>& openSpectrum, QAction*& exactToggle,
                      QAction*& compareToggle);

}  // namespace sway::gui
