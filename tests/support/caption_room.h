// Whether every caption of a window has the room it needs: no text clipped,
// none wrapped inside a word, in whatever language the window speaks.
#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace sway::gui::testing {

// What each shown label (but a number label), button, frame title and tab needs
// beyond the geometry it has: its size hint against its size; for a word-wrapped label,
// the height its text takes at its width and its longest word against its width;
// and any two named controls side by side that overlap.
inline QStringList CaptionsWithoutRoom(const QWidget& window) {
  QStringList short_;
  const auto note = [&short_](const QWidget& widget, const QString& text, QSize need, QSize has) {
    short_ << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                  .arg(widget.objectName(), text)
                  .arg(need.width())
                  .arg(need.height())
                  .arg(has.width())
                  .arg(has.height());
  };
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
      // A number label fits its number itself, rounded to the digits that fit.
      bool number = false;
      label->text().toDouble(&number);
      if (number) continue;
      if (!label->wordWrap()) {
        const QSize need = label->sizeHint();
        if (need.width() > label->width() || need.height() > label->height())
          note(*label, label->text(), need, label->size());
        continue;
      }
      const QFontMetrics metrics = label->fontMetrics();
      const int room = label->contentsRect().width();
      // Japanese may break between any two characters; a word of a language with spaces only at them.
      static const QRegularExpression kWord(QStringLiteral("[^\\s\\x{3000}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]+"));
      for (auto word = kWord.globalMatch(label->text()); word.hasNext();) {
        const QString text = word.next().captured();
        if (metrics.horizontalAdvance(text) > room) note(*label, text, {metrics.horizontalAdvance(text), 0}, {room, 0});
      }
      const int height = label->heightForWidth(label->width());
      if (height > label->height()) note(*label, label->text(), {label->width(), height}, label->size());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty()) {
      const QSize need = button->sizeHint();
      if (need.width() > button->width() || need.height() > button->height())
        note(*button, button->text(), need, button->size());
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget); frame && !frame->title().isEmpty()) {
      const QSize need = frame->minimumSizeHint();
      if (need.width() > frame->width()) note(*frame, frame->title(), need, frame->size());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
      // A bar narrower than its tabs whole elides them or scrolls.
      QStringList texts;
      for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
      if (tabs->sizeHint().width() > tabs->width())
        note(*tabs, texts.join(QLatin1Char('|')), tabs->sizeHint(), tabs->size());
    }
  }
  // A window squeezed below what its texts need lays controls over one another.
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() || !widget->isVisibleTo(&window)) continue;
    for (const QWidget* other : widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other <= widget || other->objectName().isEmpty() || !other->isVisibleTo(&window)) continue;
      if (widget->geometry().intersects(other->geometry()))
        short_ << QStringLiteral("%1 and %2 overlap").arg(widget->objectName(), other->objectName());
    }
  }
  return short_;
}

}  // namespace sway::gui::testing
