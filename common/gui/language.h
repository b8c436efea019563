// The language of the windows: the cores' catalog and the windows' Qt
// translations chosen together, at start and live from the language menu.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "common/messages/message.h"

class QGroupBox;
class QMenu;
class QMenuBar;
class QWidget;

namespace sway::gui {

// Makes language the one every window and message speaks: the cores' texts
// render in it (SetCurrentLanguage) and, for English, one translator per
// embedded :/i18n/*_en.qm is installed (none for Japanese, the windows'
// source). Every window then gets its LanguageChange at once, before this returns.
void ChooseLanguage(Language language);

// Every window gets its LanguageChange now, before this returns, as after a
// choice of language: each sets its texts and lays itself out again.
void AnnounceLanguageChange();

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

// Calls retranslate whenever widget gets a LanguageChange (not now): a window
// re-sets every text it shows in one function.
void FollowLanguage(QWidget& widget, std::function<void()> retranslate);

// A window's texts, each from its source in the window's translation context:
// set now, and again in the same order at every language change the window
// gets, so a text composed from another control's text (an accessible name
// from its caption) follows it. Sources are marked where they are written
// (tr(), QT_TR_NOOP, QT_TRANSLATE_NOOP) so that lupdate finds them.
class WindowTexts {
 public:
  WindowTexts(QWidget& window, const char* context);

  QString Tr(const char* source) const;

  // setText of a label, button, option or action.
  template <class Widget>
  Widget* Text(Widget* widget, const char* source) {
    Set([this, widget, source] { widget->setText(Tr(source)); });
    return widget;
  }
  QGroupBox* Title(QGroupBox* frame, const char* source);
  void WindowTitle(const char* source);
  void Name(QWidget* widget, const char* source);  // the accessible name
  // Any other text (composed, or a core's rendered from its key).
  void Set(std::function<void()> set);

  // Every text again, in the order set.
  void Apply() const;

 private:
  QWidget& window_;
  const char* context_;
  std::vector<std::function<void()>> sets_;
};

}  // namespace sway::gui
