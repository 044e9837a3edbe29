#include "shell/settings_values.h"

#include "platform/settings_store.h"

namespace velt {

void SaveSettingValue(const QString& key, const QString& value) {
    settingsStore().write(SettingsSection, key.trimmed(), value.trimmed());
}

QString LoadSettingValue(const QString& key, const QString& defaultValue) {
    return settingsStore().read(SettingsSection, key.trimmed(), defaultValue).trimmed();
}

} // namespace velt
