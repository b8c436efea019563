/*
 * Writes an animation file from inside the event loop. Begin opens the file, builds the recorder
 * that writes into it, shows the progress window and starts a zero timer; each timeout runs Slice,
 * which paints ticks until its time is spent. Finish, Cancel and a failed Begin all lead to End,
 * which announces the outcome and schedules the object's deletion. The recorder keeps a reference
 * to the file, so done_ stops later slices and cancels from reaching it.
 */
#include "common/gui/animation_export.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "common/display/animation_frames.h"
#include "common/gui/controls.h"
#include "common/gui/figure_export.h"
#include "common/gui/language.h"
#include "common/gui/message_box.h"

namespace sway::gui {
namespace {

// A slice this long keeps the display on screen at its pace and the windows answering.
constexpr qint64 kSliceMs = 15;

QString Title() { return QCoreApplication::translate("AnimationExport", "アニメーションの保存"); }

// The progress window's texts, again at a language change.
void SetProgressTexts(QProgressDialog& progress) {
  progress.setWindowTitle(Title());
  progress.setLabelText(QCoreApplication::translate("AnimationExport", "アニメーションを保存しています..."));
  progress.setCancelButtonText(QCoreApplication::translate("AnimationExport", "キャンセル"));
  // The label's and the button's spoken names are read back from them, so this has to follow the
  // setting of their texts.
  if (auto* label = progress.findChild<QLabel*>()) label->setAccessibleName(SpokenCaption(label->text()));
  if (auto* bar = progress.findChild<QProgressBar*>())
    bar->setAccessibleName(QCoreApplication::translate("AnimationExport", "保存したコマの割合"));
  if (auto* cancel = progress.findChild<QPushButton*>()) cancel->setAccessibleName(SpokenCaption(cancel->text()));
}

}  // namespace

QAction* AddAnimationCommand(QWidget& display, std::function<void()> open) {
  auto* action = new QAction(&display);
  action->setObjectName(QStringLiteral("mnuSaveAnimation"));
  action->setEnabled(false);
  AddToContextMenus(display, *action);
  auto text = [action] {
    action->setText(QCoreApplication::translate("AnimationExport", "アニメーションを保存(&A)..."));
  };
  text();
  FollowLanguage(display, text);
  QObject::connect(action, &QAction::triggered, &display, std::move(open));
  return action;
}

// The template passes the step count less 2 as endStep, so a run of 1 step gives -1, which is
// raised to 0 before the frames are counted.
AnimationExport::AnimationExport(QWidget& owner, const AnimationSettings& settings, double timeStep, int endStep)
    : QObject(&owner),
      owner_(owner),
      settings_(settings),
      timeStep_(timeStep),
      total_(anim::FrameCount(std::max(endStep, 0), timeStep, settings.fps, settings.speed)) {
  setObjectName(QStringLiteral("animationExport"));
}

// An export destroyed midway has not passed through End, so the recorder is cancelled here.
// progress_ is a guarded pointer and may already be null, which delete accepts.
AnimationExport::~AnimationExport() {
  if (!done_ && recorder_) recorder_->Cancel();
  delete progress_.data();
}

void AnimationExport::Begin(QWidget& display, const QWidget* near) {
  QString problem;
  file_ = AnimationFile::Begin(settings_.format, settings_.path, settings_.size, settings_.fps,
                               display.palette().color(QPalette::Window).rgb(), problem);
  if (!file_) {
    ShowMessage(&owner_, MessageIcon::Error, Title(), problem);
    // Said once the caller holds the export, as every end is.
    QTimer::singleShot(0, this, [this] { End(false); });
    return;
  }
  recorder_ = std::make_unique<AnimationRecorder>(AnimatedPart(display, settings_.building), settings_.size, *file_,
                                                  settings_.fps, settings_.speed, timeStep_);

  progress_ = new QProgressDialog(&owner_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  progress_->setObjectName(QStringLiteral("frmAnimationProgress"));
  // By default the dialog would reset and hide on reaching total_, before Finish has put the file
  // in place; End closes it instead.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(0);
  progress_->setRange(0, total_);
  progress_->setValue(0);
  SetProgressTexts(*progress_);
  FollowLanguage(*progress_, [progress = progress_.data()] { SetProgressTexts(*progress); });
  connect(progress_.data(), &QProgressDialog::canceled, this, &AnimationExport::Cancel);
  if (near) CentreOnWindow(*progress_, *near);
  progress_->show();

  slices_ = new QTimer(this);
  slices_->setInterval(0);
  connect(slices_, &QTimer::timeout, this, &AnimationExport::Slice);
  slices_->start();
}

void AnimationExport::Slice() {
  if (done_) return;
  QElapsedTimer clock;
  clock.start();
  bool last = false;
  while (!last && clock.elapsed() < kSliceMs) last = PaintTick();
  const int frames = std::min(recorder_->Frames(), total_);
  if (progress_) progress_->setValue(frames);
  emit progressed(frames, total_);
  // A cancel while the progress was told has ended it.
  if (done_) return;
  if (last || recorder_->Ended()) Finish();
}

void AnimationExport::Finish() {
  // The timer stops and done_ is set before a failure message opens, so neither a slice nor a
  // cancel reaches the finished recorder while the message waits.
  slices_->stop();
  QString problem;
  const bool written = recorder_->Finish(problem);
  done_ = true;
  if (!written) ShowMessage(&owner_, MessageIcon::Error, Title(), problem);
  End(written);
}

void AnimationExport::Cancel() {
  if (done_) return;
  if (slices_) slices_->stop();
  // The recorder cancels through its reference to the file, so this comes before file_ is reset.
  if (recorder_) recorder_->Cancel();
  file_.reset();
  End(false);
}

void AnimationExport::End(bool written) {
  // Set before the close, because closing a QProgressDialog emits canceled, and Cancel would
  // otherwise end the export a second time.
  done_ = true;
  if (progress_) progress_->close();
  emit ended(written);
  deleteLater();
}

}  // namespace sway::gui
