// What a program keeps for its user from one session to the next, in the
// user's own settings: the last folder of each dialog, where each window was
// left, the response spectrum's choices. With nothing kept yet, or keeping
// off (tests and tools keep nothing unless they ask), everything starts from
// its defaults.
#pragma once

#include <QString>
#include <QVariant>

namespace sway::gui {

// Turns keeping on or off for this process; the programs turn it on at start.
void KeepSettingsBetweenSessions(bool on);
bool SettingsKept();

// The value kept under key, or fallback when none is (or keeping is off).
QVariant KeptValue(const QString& key, const QVariant& fallback = {});
void KeepValue(const QString& key, const QVariant& value);

// The same for a choice both programs share (~/.config/sway/sway.conf): the
// language and the zoom, which a user wants alike in either program.
QVariant SharedKeptValue(const QString& key, const QVariant& fallback = {});
void KeepSharedValue(const QString& key, const QVariant& value);

// The folder kept under key while it still exists; otherwise fallback.
QString KeptFolder(const QString& key, const QString& fallback);
void KeepFolder(const QString& key, const QString& folder);

}  // namespace sway::gui
