// Plays a computed response back in a display window, one step per timer tick.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

class QTimer;
class QWidget;

namespace sway::gui {

struct AnimationMessages {
  QString endText;    // "解析終了しました。" / "終了しました。"
  QString endTitle;   // "解析終了"
  QString stopText;   // "終了しますか？" / "終了します。"
  QString stopTitle;  // "強制終了"
};

// Owns the life of one display at a time: the main window's timer drives
// the ticks; the last step, a confirmed force stop or the display's own
// close control stop the timer, close the display and show the main window.
// The display opens centred on the main window, and every message box over
// the window it speaks for. A tick never starts while another is handled or
// while the end message is open; ticks go on while the force-stop question
// is open, and when the last step comes then, the end answers the question:
// it closes and the end message takes its place.
// Any other dialog open at the end (a file
// chosen for a figure, the animation's save) is left to the user: the end
// message comes once it has closed.
// The display keeps the real pace: each timer event shows one step, and a
// step the timer could not deliver on time (the program or the machine was
// busy for longer than an interval) is given its own timer event at once, so
// the steps catch up with the clock rather than the run falling behind.
class AnimationDriver : public QObject {
  Q_OBJECT

 public:
  // Draws one step; returns true when that step was the last to show.
  using TickFunction = std::function<bool()>;

  AnimationDriver(QTimer& timer, QWidget& mainWindow, AnimationMessages messages);
  ~AnimationDriver() override;

  // The messages in another language, for the next end or stop.
  void SetMessages(AnimationMessages messages) { messages_ = std::move(messages); }

  // Shows display (deleted on close), hides the main window, starts the
  // timer at intervalMs. With nothing to show the end comes at once.
  void Start(QWidget* display, int intervalMs, TickFunction tick, bool nothingToShow = false);

  // The display's force-stop button: asks; Yes stops, No beeps.
  void RequestStop();

  // The display's close control: stops as a Yes does.
  void StopNow();

  bool IsRunning() const { return running_; }

 private:
  void OnTimeout();
  void End();
  void ShowEndWhenFree();
  void ShowEnd();
  void CloseDisplay();
  QWidget* Speaker() const;
  void KeepPace();

  QTimer& timer_;
  QWidget& mainWindow_;
  AnimationMessages messages_;
  QPointer<QWidget> display_;
  TickFunction tick_;
  bool running_ = false;
  bool ticking_ = false;
  bool asking_ = false;
  bool endWhileAsking_ = false;
  // The pace: the clock runs from the first step shown, at the interval it was started with.
  QElapsedTimer paceClock_;
  int paceIntervalMs_ = 0;
  qint64 stepsShown_ = 0;
  bool catchUpPosted_ = false;
};

}  // namespace sway::gui
