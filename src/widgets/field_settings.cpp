#include "widgets/field_settings.h"

#include "settings/settings_values.h"

#include <QLineEdit>

namespace velt {

void loadFieldSetting(QLineEdit* field, const QString& key, const QString& defaultValue) {
    field->setText(LoadSettingValue(key, defaultValue));
}

void saveFieldSetting(const QLineEdit* field, const QString& key) {
    SaveSettingValue(key, field->text());
}

} // namespace velt
