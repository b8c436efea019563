// The look every window of the programs shares: fixed border, Gothic font.
#pragma once

#include <QApplication>
#include <functional>

#include "common/gui/kept_settings.h"
#include "common/gui/language.h"
#include "common/gui/zoom.h"

class QTimer;
class QWidget;

namespace sway::gui {

// Asks for "ＭＳ ゴシック" 9 pt and maps it onto an installed Japanese
// Gothic (IPAGothic, Noto Sans CJK JP, ...) so no text falls back to boxes.
void InstallJapaneseFont(QApplication& application);

// What both programs set up before their main window: the Japanese font,
// and an end only through the exit question — the main window hides behind
// every dialog and the display, so "no window shown" is no reason to end.
void PrepareApplication(QApplication& application);

// What the platform is told before the application starts: on X11 a window's
// changes go to the server over its socket, not through shared memory. An
// animation tick changes a few small areas, and shared memory makes every
// paint of an area just sent wait for the server to have read it.
void PrepareEnvironment();

// A program's whole life: the application prepared in its start language, its main window shown until the
// exit question ends it.
template <class MainWindow>
int RunProgram(int argc, char* argv[]) {
  PrepareEnvironment();
  QApplication application(argc, argv);
  PrepareApplication(application);
  KeepSettingsBetweenSessions(true);
  // The user's kept language, else the locale's; before any window, so each is made in it.
  ChooseLanguage(StartLanguage());
  // And the kept zoom, so each is made at it.
  SetZoom(StartZoom() / 100.0);
  MainWindow window;
  window.show();
  return application.exec();
}

// Fixed size at the window's laid-out size; no minimise or maximise button;
// placed as KeepWindowPlace says. At a zoom it is refitted to its layout, unless
// its size is fixed at 100 % (FixSizeAt).
void ApplyFixedWindowStyle(QWidget& window);

// The fixed size again at the layout's size for the captions it holds now: a
// window laid out by its layouts grows with longer captions (another
// language) and comes back to the same size with the same captions.
void RefitFixedWindow(QWidget& window);

// The window comes back where the user left it: shown again after being
// hidden (behind a dialog or the animation) it opens at its last position;
// shown the first time without a position of its own it opens where it was
// left in the last session (when settings are kept and it has a name), else
// centred on its parent window or, without one, on the screen. Either way it opens wholly on
// the screen, title bar first.
void KeepWindowPlace(QWidget& window);

// Moves a window as little as it takes to lie wholly on its screen; one
// larger than the screen keeps its title bar at the top left of it.
void KeepOnScreen(QWidget& window);

// Places a window centred on another one (its frame on the other's frame),
// wholly on the screen.
void CentreOnWindow(QWidget& window, const QWidget& other);

// Gives the memory freed since (a run's room, a closed display's pictures)
// back to the system; the heap would otherwise keep it for reuse.
void ReturnFreedMemory();

// A single-shot timer, started again after each run, that calls giveBack
// once the program has been idle for a while: the next run reuses what the
// last one kept, and only a program left alone gives it back.
QTimer* MakeIdleMemoryTimer(QObject* parent, std::function<void()> giveBack);

// The animation timer fires on time (Qt::PreciseTimer), single-shot off.
void ConfigureAnimationTimer(QTimer& timer);

}  // namespace sway::gui
