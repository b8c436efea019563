/*
 * Announces a window's closing by signal, then lets it close.
 */
#include "common/gui/picture_window_base.h"

#include <QCloseEvent>

namespace sway::gui {

void PictureWindowBase::closeEvent(QCloseEvent* event) {
  // Directly connected slots finish before the close is accepted.
  emit closeRequested();
  event->accept();
}

}  // namespace sway::gui
