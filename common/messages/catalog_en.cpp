// Every English message, title and display text the cores hand to a front end, with {n} for argument n.
#include "common/messages/message.h"

namespace sway {

// Until each key has its English sentence, the Japanese stands in.
std::string_view EnglishText(MessageKey key) { return CatalogText(key, Language::Japanese); }

}  // namespace sway
