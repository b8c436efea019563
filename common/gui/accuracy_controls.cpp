#include "common/gui/accuracy_controls.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "common/gui/controls.h"
#include "common/gui/message_box.h"
#include "common/gui/picture_box.h"

namespace sway::gui {
namespace {

constexpr double kStatusHeight = 300.0;  // twips
constexpr double kStatusMargin = 120.0;  // twips, left, right and below

}  // namespace

bool ConfirmRun(QWidget* parent, const std::optional<StabilityWarning>& warning) {
  if (!warning) return true;
  return ShowMessage(parent, MessageIcon::Question, QString::fromStdString(warning->title),
                     QString::fromStdString(warning->message), MessageButtons::YesNo) == MessageAnswer::Yes;
}

QAction* AddExactToggle(QMenu& toolsMenu) {
  QAction* toggle = toolsMenu.addAction(QStringLiteral("厳密解の表示(&E)"));
  toggle->setObjectName(QStringLiteral("mnuExact"));
  toggle->setCheckable(true);
  toggle->setChecked(false);
  return toggle;
}

QLabel* AttachExactToggle(QWidget& window, std::span<PictureBox* const> graphs, QAction& toggle) {
  for (PictureBox* graph : graphs) {
    graph->setContextMenuPolicy(Qt::ActionsContextMenu);
    graph->addAction(&toggle);
  }
  const QSize base = window.size();
  const int margin = TwipsToPixels(kStatusMargin);
  QLabel* status = PlaceLabel(&window, "lblAccuracy", QString(),
                              QRect(margin, base.height(), base.width() - 2 * margin, TwipsToPixels(kStatusHeight)));
  status->setAccessibleName(QStringLiteral("厳密解との差"));
  const auto follow = [&window, status, base](bool on) {
    status->setVisible(on);
    window.setFixedSize(on ? QSize(base.width(), status->geometry().bottom() + 1 + TwipsToPixels(kStatusMargin))
                           : base);
  };
  QObject::connect(&toggle, &QAction::toggled, status, follow);
  follow(toggle.isChecked());
  return status;
}

}  // namespace sway::gui
