/*
 * Renders a message tree into one string, each argument by the same recursion, and builds failed
 * outcomes from such trees. An outcome keeps both the Japanese text and the tree, so it can be
 * rendered again in another language.
 */
#include "common/messages/message.h"

#include "common/messages/outcome.h"

namespace sway {

std::string MessageText(const Message& message, Language language) {
  if (message.key == MessageKey::Verbatim) return message.text;
  std::string text;
  if (message.key == MessageKey::Joined) {
    for (const Message& part : message.args) text += MessageText(part, language);
    return text;
  }
  // {n} with one digit: no message has more than ten arguments.
  const std::string_view pattern = CatalogText(message.key, language);
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    // A brace not forming {digit} is copied as it is. Going byte by byte is sound in UTF-8, where
    // '{' never occurs inside a longer character.
    if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' && pattern[at + 1] >= '0' &&
        pattern[at + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[at + 1] - '0');
      // A missing argument leaves nothing in its place. Inserted text is not scanned again, so a
      // file name containing {1} survives.
      if (index < message.args.size()) text += MessageText(message.args[index], language);
      at += 2;
    } else {
      text += pattern[at];
    }
  }
  return text;
}

Outcome Outcome::Because(Message cause, Message heading, MessageIcon icon) {
  // Both texts are rendered before the messages are moved from.
  std::string text = MessageText(cause);
  std::string title = MessageText(heading);
  return {false, std::move(text), std::move(title), icon, std::move(cause), std::move(heading)};
}

std::string MessageText(const Outcome& outcome, Language language) { return MessageText(outcome.cause, language); }
std::string TitleText(const Outcome& outcome, Language language) { return MessageText(outcome.heading, language); }

}  // namespace sway
