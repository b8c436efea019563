// Success, or a failure carrying the message box to show: its text in the language current when it was made
// (Japanese unless a front end chose another), and its cause as keys a front end can render again in another
// language.
#pragma once

#include <string>
#include <utility>

#include "common/messages/message.h"

namespace sway {

enum class MessageIcon { Information, Warning, Error, Question };

struct Outcome {
  bool ok = true;
  std::string message;  // text of the message box (UTF-8)
  std::string title;    // its title
  MessageIcon icon = MessageIcon::Warning;
  Message cause;    // what message says, as a key and its arguments
  Message heading;  // what title says

  explicit operator bool() const { return ok; }

  static Outcome Success() { return {}; }
  // A failure whose texts are already composed (a window's own): they stand as they are in any language.
  static Outcome Failure(std::string message, std::string title, MessageIcon icon = MessageIcon::Warning) {
    Outcome outcome{false, std::move(message), std::move(title), icon, {}, {}};
    outcome.cause = Message(outcome.message);
    outcome.heading = Message(outcome.title);
    return outcome;
  }
  // A failure by its cause: message and title filled from the current language's catalog.
  static Outcome Failure(Message cause, MessageKey heading, MessageIcon icon = MessageIcon::Warning) {
    return Because(std::move(cause), heading, icon);
  }
  // The same with a title that may be a caller's own text.
  static Outcome Because(Message cause, Message heading, MessageIcon icon = MessageIcon::Warning);
};

// An outcome's message and title in a language.
std::string MessageText(const Outcome& outcome, Language language);
std::string TitleText(const Outcome& outcome, Language language);

}  // namespace sway

using sway::MessageIcon;
using sway::Outcome;
