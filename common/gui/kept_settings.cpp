/*
 * Stores values through QSettings in one file per program and one shared file, both behind a
 * process-wide switch. While the switch is off, or for an empty key, reads return the fallback and
 * writes do nothing.
 */
#include "common/gui/kept_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace sway::gui {
namespace {

bool keeping = false;

// Per user and program: ~/.config/sway/<program>.conf on Linux.
QSettings UserSettings() {
  // The application name picks the file, so it must be set before the first value is read or kept.
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("sway"),
                   QCoreApplication::applicationName());
}

QSettings SharedSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("sway"), QStringLiteral("sway"));
}

}  // namespace

void KeepSettingsBetweenSessions(bool on) { keeping = on; }

bool SettingsKept() { return keeping; }

QVariant KeptValue(const QString& key, const QVariant& fallback) {
  if (!keeping || key.isEmpty()) return fallback;
  return UserSettings().value(key, fallback);
}

void KeepValue(const QString& key, const QVariant& value) {
  if (keeping && !key.isEmpty()) UserSettings().setValue(key, value);
}

QVariant SharedKeptValue(const QString& key, const QVariant& fallback) {
  if (!keeping || key.isEmpty()) return fallback;
  return SharedSettings().value(key, fallback);
}

void KeepSharedValue(const QString& key, const QVariant& value) {
  if (keeping && !key.isEmpty()) SharedSettings().setValue(key, value);
}

// A missing key reads as an empty string, and that, a deleted folder or a path now naming a file
// all give fallback.
QString KeptFolder(const QString& key, const QString& fallback) {
  const QString kept = KeptValue(key).toString();
  return !kept.isEmpty() && QFileInfo(kept).isDir() ? QDir::cleanPath(kept) : fallback;
}

// Cleaned first, so "/a/b/../c/" is kept as "/a/c".
void KeepFolder(const QString& key, const QString& folder) { KeepValue(key, QDir::cleanPath(folder)); }

}  // namespace sway::gui
