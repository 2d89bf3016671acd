// Our own settings file beside the options file, which stays as the game writes it: one
// "key=value" line a setting. A missing or damaged file, or a missing or unreadable key,
// means the default; writing one key keeps the others.
#pragma once

#include <QString>

namespace corvella::qtui {

// The value of `key`, or an empty string. A file of one line without "=" (the zoom
// file's first form) is read as the value of "zoom".
QString ReadSetting(const QString& path, const QString& key);
bool WriteSetting(const QString& path, const QString& key, const QString& value);

// The turn marker and the highlighted next-step menu: "guides=on" (the default) or "off".
bool ReadGuidesSetting(const QString& path);
bool WriteGuidesSetting(const QString& path, bool on);

}  // namespace corvella::qtui
