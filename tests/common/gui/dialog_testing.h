// Helpers for the dialog tests: answered message boxes, small files, list clicks.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QListWidget>
#include <QTest>
#include <functional>

#include "common/gui/message_box.h"

namespace sway::gui::testing {

// Answers every message box with OK and keeps what each one said.
class MessageLog {
 public:
  MessageLog() {
    SetMessageHandler([this](const MessageRequest& request) {
      shown.append(request);
      if (onShow) onShow(request);
      return MessageAnswer::Ok;
    });
  }
  ~MessageLog() { SetMessageHandler(nullptr); }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  QList<MessageRequest> shown;
  std::function<void(const MessageRequest&)> onShow;
};

[[nodiscard]] inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A wave file: the time step, then count accelerations, one per line.
inline QByteArray WaveText(const QByteArray& timeStep, int count) {
  QByteArray text = timeStep + "\n";
  for (int i = 0; i < count; ++i) text += QByteArray::number(i % 7 - 3) + "\n";
  return text;
}

inline QListWidgetItem* ItemNamed(QListWidget& list, const QString& text) {
  const auto found = list.findItems(text, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.first();
}

// Clicks (or double-clicks) the row with this text where the user would.
inline bool ClickItem(QListWidget& list, const QString& text, bool twice = false) {
  QListWidgetItem* item = ItemNamed(list, text);
  if (!item || !list.isVisible()) return false;
  QApplication::processEvents();
  list.scrollToItem(item);
  const QPoint where = list.visualItemRect(item).center();
  // A person's double click is a click followed by a second press that the system reports as double.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, where);
  if (twice) QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, where);
  return true;
}

inline QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts.append(list.item(i)->text());
  return texts;
}

}  // namespace sway::gui::testing
