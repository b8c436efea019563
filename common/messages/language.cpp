/*
 * Holds the program's current language in one atomic and derives a language from locale variables.
 * Detection only returns its result; nothing changes until a caller passes it to
 * SetCurrentLanguage.
 */
#include <atomic>
#include <cstdlib>
#include <string_view>

#include "common/messages/message.h"

namespace sway {
namespace {

// Read by the record readers on worker threads while a window may switch the language.
std::atomic<Language> current{Language::Japanese};

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

bool StartsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

}  // namespace

// Relaxed order is enough because no other data is published through this value.
Language CurrentLanguage() { return current.load(std::memory_order_relaxed); }
void SetCurrentLanguage(Language language) { current.store(language, std::memory_order_relaxed); }

Language LanguageOfLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
  if (Set(language)) {
    std::string_view list = language;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const std::string_view name = list.substr(0, colon);
      // Names in other languages are passed over: "fr:en_US:ja" gives English.
      if (StartsWith(name, "en")) return Language::English;
      if (StartsWith(name, "ja")) return Language::Japanese;
      // After the last name colon is npos, and npos + 1 wraps to 0, so without this break the loop
      // would never end.
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  for (const char* locale : {lcAll, lcMessages, lang}) {
    if (Set(locale)) return StartsWith(locale, "en") ? Language::English : Language::Japanese;
  }
  return Language::Japanese;
}

Language LanguageOfEnvironment() {
  return LanguageOfLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                          std::getenv("LANG"));
}

}  // namespace sway
