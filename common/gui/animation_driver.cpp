#include "common/gui/animation_driver.h"

#include <QTimer>
#include <QWidget>

#include "common/gui/message_box.h"

namespace sway::gui {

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
  timer_.setInterval(intervalMs < 1 ? 1 : intervalMs);
  timer_.start();
  display->show();
  mainWindow_.hide();
  if (nothingToShow) End();
}

void AnimationDriver::OnTimeout() {
  if (!running_ || ticking_) return;
  ticking_ = true;
  const bool last = tick_();
  ticking_ = false;
  if (last) End();
}

void AnimationDriver::End() {
  timer_.stop();
  running_ = false;
  ticking_ = true;  // no tick while the end message is open
  ShowMessage(display_ ? display_.data() : &mainWindow_, MessageIcon::Information, messages_.endTitle,
              messages_.endText, MessageButtons::Ok);
  ticking_ = false;
  CloseDisplay();
  mainWindow_.show();
}

void AnimationDriver::RequestStop() {
  if (!running_ || asking_) return;
  asking_ = true;
  const MessageAnswer answer = ShowMessage(display_ ? display_.data() : &mainWindow_, MessageIcon::Information,
                                           messages_.stopTitle, messages_.stopText, MessageButtons::YesNo);
  asking_ = false;
  if (!running_) {
    // The display ended by itself while the question was open.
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
  display->close();
}

}  // namespace sway::gui
