#include "settings/settings_values.h"

#include "core/text_services.h"
#include "settings/settings_store.h"

namespace velt {

void SaveSettingValue(const QString& key, const QString& value) {
    settingsStore().write(SettingsSection, key.trimmed(), value.trimmed());
}

QString LoadSettingValue(const QString& key, const QString& defaultValue) {
    return settingsStore().read(SettingsSection, key.trimmed(), defaultValue).trimmed();
}

QString settingText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool settingBool(const QString& text, bool fallback) {
    const QString value = text.trimmed();
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    return isNumber ? number != 0 : fallback;
}

bool settingChecked(const QString& text) {
    return roundHalfEven(leadingNumber(text)) != 0;
}

} // namespace velt
