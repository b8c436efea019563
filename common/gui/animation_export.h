// The display window's animation saved from its context menu: the command,
// the dialog it opens, and the file written from a replay of the run in a
// display of the program's own kind that is never shown, a few ticks at a
// time from a zero timer so the windows keep answering, with a progress
// window and its cancel.
#pragma once

#include <QAction>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "common/gui/animation_dialog.h"
#include "common/gui/animation_file.h"
#include "common/gui/animation_recorder.h"
#include "common/gui/window_style.h"

class QProgressDialog;
class QTimer;

namespace sway::gui {

// 「アニメーションを保存(&A)...」 (mnuSaveAnimation) in the display window's
// context menu and each of its boxes', after the figure commands; disabled
// until the caller enables it; open runs when it is chosen.
QAction* AddAnimationCommand(QWidget& display, std::function<void()> open);

// One animation's file being written. The display's ticks are painted in
// slices of a few milliseconds from a zero timer; the progress window shows the
// share of frames done, and its cancel (or the owner's end) stops the writing
// and leaves no file. Deletes itself once ended.
class AnimationExport : public QObject {
  Q_OBJECT

 public:
  ~AnimationExport() override;

  // Stops the writing: no file is left and an earlier one stays as it was.
  void Cancel();
  int Total() const { return total_; }

 signals:
  // After each slice: the frames written so far, of the animation's total.
  void progressed(int frames, int total);
  // The end: written when the file is in place (a failure has been said).
  void ended(bool written);

 protected:
  AnimationExport(QWidget& owner, const AnimationSettings& settings, double timeStep, int endStep);
  // Paints the display's next tick and tells the recorder; true when the display has ended.
  virtual bool PaintTick() = 0;
  // The file begun on the hidden display, the progress shown near a window, the slices started.
  void Begin(QWidget& display, const QWidget* near);
  AnimationRecorder& Recorder() { return *recorder_; }

 private:
  void Slice();
  void Finish();
  void End(bool written);

  QWidget& owner_;
  AnimationSettings settings_;
  double timeStep_;
  int total_;
  std::unique_ptr<AnimationFile> file_;
  std::unique_ptr<AnimationRecorder> recorder_;
  QPointer<QProgressDialog> progress_;
  QTimer* slices_ = nullptr;
  bool done_ = false;
};

// The export over a replay of the session's display (see ProgramSession::DisplayReplay).
template <class Picture, class Replay>
class DisplayAnimationExport final : public AnimationExport {
 public:
  DisplayAnimationExport(QWidget& owner, Replay replay, const AnimationSettings& settings)
      : AnimationExport(owner, settings, replay.Analysis().Ts, replay.Analysis().StepCount - 2),
        replay_(std::move(replay)) {
    PrepareHiddenDisplay(display_, exactToggle_, replay_.ExactShown(), replay_.Analysis());
    // After the overlay's legends, which the earlier runs' legends keep clear of.
    display_.ShowEarlier(replay_.Analysis(), replay_.EarlierRuns(), replay_.EarlierLegends());
  }

  using AnimationExport::Begin;
  Picture& Display() { return display_; }

 protected:
  bool PaintTick() override {
    return PaintNextTick(replay_, display_, replay_.Kind(),
                         [this](int step, bool last) { Recorder().Shown(step, last); });
  }

 private:
  Replay replay_;
  QAction exactToggle_;
  Picture display_;
};

// The export started: its file written from the replay as settings ask, the
// progress near the given window; the owner (the main window) outlives it.
template <class Picture, class Replay>
AnimationExport* StartAnimationExport(QWidget& owner, Replay replay, const AnimationSettings& settings,
                                      const QWidget* near) {
  auto* job = new DisplayAnimationExport<Picture, Replay>(owner, std::move(replay), settings);
  job->Begin(job->Display(), near);
  return job;
}

// The dialog for the shown display's animation, over the replay taken now;
// once a file is chosen its export starts.
template <class Picture, class Replay>
AnimationDialog* OfferAnimation(QWidget& owner, QWidget& shown, Replay replay) {
  auto kept = std::make_shared<Replay>(std::move(replay));
  auto* dialog = new AnimationDialog(
      shown.size(), AnimatedPart(shown, true).size(),
      [&owner, kept, near = QPointer<QWidget>(&shown)](const AnimationSettings& settings) {
        StartAnimationExport<Picture>(owner, std::move(*kept), settings, near.data());
      },
      &owner);
  // Over the display it speaks for, wherever it was left before.
  CentreOnWindow(*dialog, shown);
  dialog->show();
  dialog->activateWindow();
  return dialog;
}

}  // namespace sway::gui
