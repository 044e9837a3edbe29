#pragma once

#include <QString>

class QLineEdit;

namespace velt {

// A text field's value in the "Settings" section: read as stored, written trimmed (the field itself
// keeps its blanks until the next start).
void loadFieldSetting(QLineEdit* field, const QString& key, const QString& defaultValue);
void saveFieldSetting(const QLineEdit* field, const QString& key);

} // namespace velt
