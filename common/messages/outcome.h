// Success, or a failure carrying the Japanese message box to show.
#pragma once

#include <string>
#include <utility>

namespace sway {

enum class MessageIcon { Information, Warning, Error, Question };

struct Outcome {
  bool ok = true;
  std::string message;  // Japanese text of the message box (UTF-8)
  std::string title;    // its title
  MessageIcon icon = MessageIcon::Warning;

  explicit operator bool() const { return ok; }

  static Outcome Success() { return {}; }
  static Outcome Failure(std::string message, std::string title,
                         MessageIcon icon = MessageIcon::Warning) {
    return {false, std::move(message), std::move(title), icon};
  }
};

}  // namespace sway

using sway::MessageIcon;
using sway::Outcome;
