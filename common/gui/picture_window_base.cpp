#include "common/gui/picture_window_base.h"

#include <QCloseEvent>

namespace sway::gui {

void PictureWindowBase::ShowAccuracyAgain() {
  if (!lblAccuracy_ || !accuracyMessage_) return;
  accuracyShown_ = MessageText(*accuracyMessage_);
  lblAccuracy_->setText(QString::fromStdString(accuracyShown_));
}

void PictureWindowBase::closeEvent(QCloseEvent* event) {
  emit closeRequested();
  event->accept();
}

}  // namespace sway::gui
