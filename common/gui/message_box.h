// The one way the windows speak to the user: modal message boxes and the beep.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "common/messages/outcome.h"

class QWidget;

namespace sway::gui {

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
  MessageIcon icon;
  QString title;
  QString text;
  MessageButtons buttons;
  // Set when CloseMessages closes the box while a test handler holds it open.
  std::shared_ptr<const bool> closed;

  bool Closed() const { return closed && *closed; }
};

// Shows a modal box centred on parent's window (kept on its screen) and
// returns the button pressed. A test installs a handler that answers instead
// of a person; null restores the real box.
MessageAnswer ShowMessage(QWidget* parent, MessageIcon icon, const QString& title, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok);

// Closes the message boxes open over parent, as if No (or OK) were pressed:
// their ShowMessage returns that answer. For a question that something else
// has answered, as the end of an animation answers the force-stop question.
// A test handler that holds a box open sees its request Closed().
void CloseMessages(const QWidget* parent);

// Shows a failure outcome with its own icon, title and text.
void ShowOutcome(QWidget* parent, const Outcome& outcome);

// The system beep (QApplication::beep unless a test handler is installed).
void Beep();

using MessageHandler = std::function<MessageAnswer(const MessageRequest&)>;
void SetMessageHandler(MessageHandler handler);
void SetBeepHandler(std::function<void()> handler);

}  // namespace sway::gui
