#include "platform/settings_store.h"

#include "shell/app_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace velt {

namespace {

QString defaultStorePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/Velt/") + ProductName + QStringLiteral(".ini");
}

SettingsStore* g_override = nullptr;

// Keys are written as "Section/Key"; the INI format turns the section into a [group].
QString path(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(defaultStorePath()) {}

SettingsStore::SettingsStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {
    // Whole-file writes through a temporary file and a rename: a crash mid-save leaves the old file.
    m_settings->setAtomicSyncRequired(true);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString& section, const QString& key, const QString& defaultValue) const {
    const QVariant value = m_settings->value(path(section, key));
    if (!value.isValid())
        return defaultValue;
    // A value holding a comma comes back as a list from the INI reader; join it back as typed.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool SettingsStore::contains(const QString& section, const QString& key) const {
    return m_settings->contains(path(section, key));
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value) {
    m_settings->setValue(path(section, key), value);
}

void SettingsStore::deleteSection(const QString& section) {
    m_settings->remove(section);
}

bool SettingsStore::flush() {
    const QFileInfo info(m_settings->fileName());
    QDir dir = info.absoluteDir();
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        return false;
    // The folder is the user's alone, so the file is never readable by others, not even for the
    // moment between its creation and the permission change below.
    QFile::setPermissions(dir.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return false;
    if (QFile::exists(info.absoluteFilePath()))
        QFile::setPermissions(info.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool SettingsStore::readable() const {
    return m_settings->status() != QSettings::AccessError;
}

QString SettingsStore::filePath() const {
    return m_settings->fileName();
}

SettingsStore& settingsStore() {
    if (g_override)
        return *g_override;
    static SettingsStore store;
    return store;
}

void setSettingsStore(SettingsStore* store) {
    g_override = store;
}

} // namespace velt
