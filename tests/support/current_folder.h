// Makes a folder the program's current one for a test's life: the dialogs open there.
#pragma once

#include <QDir>
#include <QString>

namespace sway::gui::testing {

class CurrentFolder {
 public:
  explicit CurrentFolder(const QString& path) : previous_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~CurrentFolder() { QDir::setCurrent(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  QString previous_;
};

}  // namespace sway::gui::testing
