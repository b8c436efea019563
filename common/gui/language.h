// The language of the windows: the cores' catalog and the windows' Qt
// translations chosen together, at start and live from the language menu.
#pragma once

#include <QString>
#include <functional>

#include "common/messages/message.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace sway::gui {

// Makes language the one every window and message speaks: the cores' texts
// render in it (SetCurrentLanguage) and, for English, one translator per
// embedded :/i18n/*_en.qm is installed (none for Japanese, the windows'
// source). Every window then gets its LanguageChange at once, before this returns.
void ChooseLanguage(Language language);

// The user's kept choice of language, if any (keeping on), else the locale's (LanguageOfEnvironment).
Language StartLanguage();
// Keeps the choice for the user's next sessions of either program (keeping on).
void KeepLanguage(Language language);

// The language menu 「言語 / Language」 (mnuLanguage) with its two checkable
// items 日本語 (mnuJapanese) and English (mnuEnglish), the current one
// checked: choosing one switches every window live and keeps the choice.
// Its title reads the same in both languages; accessKey is a letter no
// control of the window uses.
QMenu* AddLanguageMenu(QMenuBar& bar, QChar accessKey);

// Calls retranslate now and again whenever widget gets a LanguageChange: a
// window re-sets every text it shows in one function.
void FollowLanguage(QWidget& widget, std::function<void()> retranslate);

}  // namespace sway::gui
