#pragma once

#include <QString>

namespace velt {

// Section of the settings store that holds the single values.
inline const QString SettingsSection = QStringLiteral("Settings");

// Stores the trimmed value under the trimmed key in the "Settings" section.
void SaveSettingValue(const QString& key, const QString& value);

// The trimmed stored value of the trimmed key in "Settings", or the default when there is none.
QString LoadSettingValue(const QString& key, const QString& defaultValue);

} // namespace velt
