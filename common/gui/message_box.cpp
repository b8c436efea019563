#include "common/gui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace sway::gui {
namespace {

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

std::function<void()>& BeepHandler() {
  static std::function<void()> handler;
  return handler;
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

}  // namespace

MessageAnswer ShowMessage(QWidget* parent, MessageIcon icon, const QString& title, const QString& text,
                          MessageButtons buttons) {
  if (Handler()) return Handler()(MessageRequest{icon, title, text, buttons});
  QMessageBox box(ToQt(icon), title, text,
                  buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  parent);
  box.setObjectName(QStringLiteral("messageBox"));
  if (buttons == MessageButtons::YesNo) {
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    box.setDefaultButton(QMessageBox::Yes);
  }
  const int pressed = box.exec();
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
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
