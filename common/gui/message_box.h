// The one way the windows speak to the user: modal message boxes and the beep.
#pragma once

#include <QString>
#include <functional>

#include "common/outcome.h"

class QWidget;

namespace sway::gui {

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
  MessageIcon icon;
  QString title;
  QString text;
  MessageButtons buttons;
};

// Shows a modal box and returns the button pressed. A test installs a
// handler that answers instead of a person; null restores the real box.
MessageAnswer ShowMessage(QWidget* parent, MessageIcon icon, const QString& title, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok);

// Shows a failure outcome with its own icon, title and text.
void ShowOutcome(QWidget* parent, const Outcome& outcome);

// The system beep (QApplication::beep unless a test handler is installed).
void Beep();

using MessageHandler = std::function<MessageAnswer(const MessageRequest&)>;
void SetMessageHandler(MessageHandler handler);
void SetBeepHandler(std::function<void()> handler);

}  // namespace sway::gui
