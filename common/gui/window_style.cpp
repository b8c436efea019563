#include "common/gui/window_style.h"

#include <QApplication>
#include <QFont>
#include <QTimer>
#include <QWidget>

namespace sway::gui {

void InstallJapaneseFont(QApplication& application) {
  const QString requested = QStringLiteral("ＭＳ ゴシック");
  QFont::insertSubstitutions(requested, {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
                                         QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans Mono CJK JP"),
                                         QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")});
  QFont font(requested, 9);
  font.setStyleHint(QFont::SansSerif);
  application.setFont(font);
}

void PrepareApplication(QApplication& application) {
  InstallJapaneseFont(application);
  application.setQuitOnLastWindowClosed(false);
}

void ApplyFixedWindowStyle(QWidget& window) {
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  window.adjustSize();
  window.setFixedSize(window.sizeHint().expandedTo(window.size()));
}

void ConfigureAnimationTimer(QTimer& timer) {
  timer.setObjectName(QStringLiteral("Timer1"));
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(false);
  timer.setInterval(50);
}

}  // namespace sway::gui
