#include "common/gui/animation_driver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include "common/gui/controls.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"

namespace sway::gui {
namespace {

// Behind by more than this, the display was held up (not merely late), and the pace starts afresh from there.
constexpr qint64 kLongestCatchUpMs = 500;
// How often the end looks again whether a dialog over the display has closed.
constexpr int kDialogLookMs = 100;

}  // namespace

AnimationDriver::AnimationDriver(QTimer& timer, QWidget& mainWindow, AnimationMessages messages)
    : timer_(timer), mainWindow_(mainWindow), messages_(std::move(messages)) {
  connect(&timer_, &QTimer::timeout, this, &AnimationDriver::OnTimeout);
}

AnimationDriver::~AnimationDriver() {
  timer_.stop();
  if (display_) delete display_.data();
}

void AnimationDriver::Start(QWidget* display, int intervalMs, TickFunction tick, bool nothingToShow) {
  if (display_) delete display_.data();
  display_ = display;
  display->setAttribute(Qt::WA_DeleteOnClose);
  tick_ = std::move(tick);
  running_ = true;
  endWhileAsking_ = false;
  paceClock_.invalidate();
  catchUpPosted_ = false;
  CentreOnWindow(*display, mainWindow_);
  timer_.setInterval(intervalMs < 1 ? 1 : intervalMs);
  timer_.start();
  display->show();
  mainWindow_.hide();
  if (nothingToShow) End();
}

void AnimationDriver::OnTimeout() {
  catchUpPosted_ = false;
  if (!running_ || ticking_) return;
  ticking_ = true;
  const bool last = tick_();
  ticking_ = false;
  if (last) {
    End();
    return;
  }
  KeepPace();
}

void AnimationDriver::KeepPace() {
  const int interval = timer_.interval();
  if (!paceClock_.isValid() || interval != paceIntervalMs_) {
    paceClock_.start();
    paceIntervalMs_ = interval;
    stepsShown_ = 1;
    return;
  }
  ++stepsShown_;
  if (interval <= 0) return;
  // The steps due by now, the first one at the clock's start.
  const qint64 elapsed = paceClock_.elapsed();
  const qint64 due = elapsed / interval + 1;
  if (stepsShown_ >= due) return;
  if ((due - stepsShown_) * interval > kLongestCatchUpMs) {
    // Held up: the pace goes on from here, as from a first step.
    paceClock_.start();
    stepsShown_ = 1;
    return;
  }
  // The timer's own events keep coming on its schedule; this one stands for the late step.
  if (!catchUpPosted_) {
    catchUpPosted_ = true;
    QCoreApplication::postEvent(&timer_, new QTimerEvent(timer_.timerId()));
  }
}

QWidget* AnimationDriver::Speaker() const { return display_ ? display_.data() : &mainWindow_; }

void AnimationDriver::End() {
  timer_.stop();
  QCoreApplication::removePostedEvents(&timer_, QEvent::Timer);
  running_ = false;
  if (asking_) {
    // The end answers the open force-stop question: it closes, and once its
    // ShowMessage has returned, RequestStop shows the end message instead.
    endWhileAsking_ = true;
    CloseMessages(Speaker());
    return;
  }
  ShowEndWhenFree();
}

void AnimationDriver::ShowEndWhenFree() {
  // A dialog the user opened over the display (a figure's file, the
  // animation's save and its progress, a print) is theirs to finish: the end
  // message, which closes the display and so every dialog on it, waits.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(kDialogLookMs, this, &AnimationDriver::ShowEndWhenFree);
    return;
  }
  ShowEnd();
}

void AnimationDriver::ShowEnd() {
  ticking_ = true;  // no tick while the end message is open
  if (display_) SettleNumbers(*display_);
  ShowMessage(Speaker(), MessageIcon::Information, messages_.endTitle, messages_.endText, MessageButtons::Ok);
  ticking_ = false;
  CloseDisplay();
  mainWindow_.show();
}

void AnimationDriver::RequestStop() {
  if (!running_ || asking_) return;
  asking_ = true;
  if (display_) SettleNumbers(*display_);  // read while the question is open
  const MessageAnswer answer =
      ShowMessage(Speaker(), MessageIcon::Information, messages_.stopTitle, messages_.stopText, MessageButtons::YesNo);
  asking_ = false;
  if (endWhileAsking_) {
    endWhileAsking_ = false;
    ShowEnd();
    return;
  }
  if (!running_) {
    // The display was closed while the question was open.
    CloseDisplay();
    return;
  }
  if (answer == MessageAnswer::Yes) {
    StopNow();
  } else {
    Beep();
  }
}

void AnimationDriver::StopNow() {
  if (!running_) return;
  timer_.stop();
  QCoreApplication::removePostedEvents(&timer_, QEvent::Timer);
  running_ = false;
  mainWindow_.show();
  CloseDisplay();
}

void AnimationDriver::CloseDisplay() {
  // While the force-stop question is open it is a child of the display;
  // the display goes once the question has returned.
  if (asking_ || !display_) {
    if (display_) display_->hide();
    return;
  }
  QWidget* display = display_.data();
  display_.clear();
  // Its pictures are freed once the deferred deletion has run, after the destroyed signal.
  connect(display, &QObject::destroyed, this, [] { QTimer::singleShot(0, &ReturnFreedMemory); });
  display->close();
}

}  // namespace sway::gui
