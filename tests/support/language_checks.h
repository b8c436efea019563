// What the language tests read off a window: every text it shows or tells a
// screen reader, Japanese among them, and every control's place.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "common/messages/message.h"
#include "support/japanese_text.h"

namespace sway::testing {

enum class Said { WindowTitle, Title, Text, Name };

// One text of a window in both languages: window "main" or "display", the control's object name.
struct ShownText {
  const char* window;
  const char* control;
  Said said;
  const char* japanese;
  const char* english;
};

// A display's label whose text a core renders from its key.
struct CoreText {
  const char* control;
  MessageKey key;
};

inline QString ShownBy(const QObject& object, Said said) {
  if (const auto* widget = qobject_cast<const QWidget*>(&object)) {
    switch (said) {
      case Said::WindowTitle:
        return widget->windowTitle();
      case Said::Name:
        return widget->accessibleName();
      case Said::Title:
        if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) return frame->title();
        if (const auto* menu = qobject_cast<const QMenu*>(widget)) return menu->title();
        return {};
      case Said::Text:
        if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
        return {};
    }
  }
  if (const auto* action = qobject_cast<const QAction*>(&object))
    return said == Said::Text ? action->text() : QString();
  return {};
}

// The window's own controls: not those of a dialog it owns, which is a window of its own.
inline QList<const QWidget*> ControlsOf(const QWidget& window) {
  QList<const QWidget*> controls;
  for (const QWidget* child : window.findChildren<const QWidget*>())
    if (child->window() == &window) controls << child;
  return controls;
}

// Every text of the window and its controls, menus and actions, one line each, named by the control.
inline QStringList TextsOf(const QWidget& window) {
  QStringList texts;
  const auto add = [&texts](const QObject& object, const char* what, const QString& text) {
    if (!text.isEmpty()) texts << QStringLiteral("%1 %2: %3").arg(object.objectName(), QLatin1String(what), text);
  };
  add(window, "title", window.windowTitle());
  QList<const QWidget*> widgets{&window};
  widgets << ControlsOf(window);
  for (const QWidget* widget : widgets) {
    add(*widget, "name", widget->accessibleName());
    add(*widget, "description", widget->accessibleDescription());
    add(*widget, "tooltip", widget->toolTip());
    add(*widget, "text", ShownBy(*widget, Said::Text));
    add(*widget, "title", ShownBy(*widget, Said::Title));
  }
  for (const QAction* action : window.findChildren<const QAction*>()) {
    const auto* owner = qobject_cast<const QWidget*>(action->parent());
    if (!owner || owner->window() == &window) add(*action, "action", action->text());
  }
  return texts;
}

// Every control's size and place in its window, named by the control.
inline QStringList PlacesOf(const QWidget& window) {
  QStringList places{QStringLiteral("%1 %2x%3").arg(window.objectName()).arg(window.width()).arg(window.height())};
  for (const QWidget* widget : ControlsOf(window)) {
    const QRect place = widget->geometry();
    places << QStringLiteral("%1 %2,%3 %4x%5")
                  .arg(widget->objectName())
                  .arg(place.x())
                  .arg(place.y())
                  .arg(place.width())
                  .arg(place.height());
  }
  return places;
}

// Kana, kanji, CJK marks and units and the full-width forms: what no English text holds.
inline bool HasJapanese(const QString& text) { return JapaneseCharacterIn(text.toStdString()) != 0; }

// A caption compared without its line breaks and spaces, which the windows fit it with.
inline QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

}  // namespace sway::testing
