#pragma once

#include <QString>

namespace velt {

// Section of the settings store that holds the single values.
inline const QString SettingsSection = QStringLiteral("Settings");

// Stores the trimmed value under the trimmed key in the "Settings" section.
void SaveSettingValue(const QString& key, const QString& value);

// The trimmed stored value of the trimmed key in "Settings", or the default when there is none.
QString LoadSettingValue(const QString& key, const QString& defaultValue);

// The text form of a stored boolean: "True" or "False".
QString settingText(bool value);

// A stored boolean: "True" or "False" in any letter case, or a number (0 false, any other true).
// Any other text cannot be used and gives the fallback.
bool settingBool(const QString& text, bool fallback);

// A stored check box state: the number read, 0 unchecked and anything else checked; a text that is
// not a number reads as 0.
bool settingChecked(const QString& text);

} // namespace velt
