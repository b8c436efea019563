#include "common/gui/message_box.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPixmap>
#include <QStyle>
#include <cmath>
#include <memory>
#include <optional>

#include "common/gui/language.h"
#include "common/gui/zoom.h"

namespace sway::gui {
namespace {

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

// A box ShowMessage has open: a real one, or one a test handler answers.
struct OpenBox {
  const QWidget* parent;
  QMessageBox* box;
  std::shared_ptr<bool> closed;
};

QList<OpenBox>& OpenBoxes() {
  static QList<OpenBox> boxes;
  return boxes;
}

// Keeps a box in OpenBoxes while ShowMessage waits for its answer.
class Opened {
 public:
  Opened(const QWidget* parent, QMessageBox* box) : closed_(std::make_shared<bool>(false)) {
    OpenBoxes().append({parent, box, closed_});
  }
  ~Opened() {
    // The shared flag identifies the entry, since nested messages can have the same parent and,
    // under a handler, the same null box.
    OpenBoxes().removeIf([this](const OpenBox& open) { return open.closed == closed_; });
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;

  std::shared_ptr<const bool> Closed() const { return closed_; }

 private:
  std::shared_ptr<bool> closed_;
};

std::function<void()>& BeepHandler() {
  static std::function<void()> handler;
  return handler;
}

std::optional<QStyle::StandardPixmap> StandardIconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QStyle::SP_MessageBoxInformation;
    case MessageIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case MessageIcon::Error: return QStyle::SP_MessageBoxCritical;
    case MessageIcon::Question: return QStyle::SP_MessageBoxQuestion;
  }
  return std::nullopt;
}

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Yes and No in the current language, with the access keys Y and N in both; OK is the same word in both.
void SetAnswerTexts(QMessageBox& box) {
  box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("MessageBox", "はい(&Y)"));
  box.button(QMessageBox::No)->setText(QCoreApplication::translate("MessageBox", "いいえ(&N)"));
}

}  // namespace

MessageAnswer ShowMessage(QWidget* parent, MessageIcon icon, const QString& title, const QString& text,
                          MessageButtons buttons) {
  if (Handler()) {
    const Opened opened(parent, nullptr);
    return Handler()(MessageRequest{icon, title, text, buttons, opened.Closed()});
  }
  QMessageBox box(ToQt(icon), title, text,
                  buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  parent);
  box.setObjectName(QStringLiteral("messageBox"));
  // At a zoom the style's icon is asked for as a screen of that scale asks for it: its size at 100 % in more
  // pixels, enlarged where the style draws it no larger, as such a screen enlarges it.
  if (auto* picture = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")); picture && Zoom() != 1.0) {
    const std::optional<QStyle::StandardPixmap> standard = StandardIconOf(icon);
    if (const QPixmap shown = picture->pixmap(); standard && !shown.isNull()) {
      const qreal ratio = shown.devicePixelRatio();
      const int most = static_cast<int>(
          std::lround(box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box) / Zoom()));
      const QSize at100 = shown.deviceIndependentSize().toSize().boundedTo(QSize(most, most));
      QPixmap larger = box.style()->standardIcon(*standard, nullptr, &box).pixmap(at100, ratio * Zoom());
      const QSize pixels = at100 * (ratio * Zoom());
      if (larger.width() < pixels.width()) larger = larger.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      larger.setDevicePixelRatio(ratio);
      picture->setPixmap(larger);
    }
  }
  if (buttons == MessageButtons::YesNo) {
    SetAnswerTexts(box);
    // The question is the caller's, said once; its answers follow a change of language.
    FollowLanguage(box, [&box] { SetAnswerTexts(box); });
    box.setDefaultButton(QMessageBox::Yes);
  }
  const Opened opened(parent, &box);
  const int pressed = box.exec();
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void CloseMessages(const QWidget* parent) {
  for (const OpenBox& open : OpenBoxes()) {
    // An entry stays listed until its ShowMessage returns, so a second call in between has to pass
    // over boxes already closed.
    if (open.parent != parent || *open.closed) continue;
    *open.closed = true;
    if (open.box) open.box->done(open.box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
  }
}

void ShowOutcome(QWidget* parent, const Outcome& outcome) {
  ShowMessage(parent, outcome.icon, QString::fromStdString(outcome.title),
              QString::fromStdString(outcome.message), MessageButtons::Ok);
}

void Beep() {
  if (BeepHandler()) {
    BeepHandler()();
    return;
  }
  QApplication::beep();
}

void SetMessageHandler(MessageHandler handler) { Handler() = std::move(handler); }
void SetBeepHandler(std::function<void()> handler) { BeepHandler() = std::move(handler); }

}  // namespace sway::gui
