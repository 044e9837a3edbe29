#include "settings/settings_store.h"

#include "core/app_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace velt {

namespace {

QString defaultStorePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/Velt/") + ProductName + QStringLiteral(".ini");
}

SettingsStore* g_override = nullptr;

constexpr QFile::Permissions OwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions OwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The INI text is made and parsed by QSettings, but on a private copy in a folder of its own: a
// QSettings object keeps the first error it met for good (so a damaged file read at start would
// make every later save look failed) and caches files by name and time stamp. A fresh file under a
// fresh name has neither problem. The user's runtime folder comes first: it is private and in
// memory, so the sync to disk that the INI writer makes of every file it writes costs nothing
// there. Then the system's temporary folder, so that no scratch file is ever left in the settings
// folder; the settings folder is the fallback.
std::unique_ptr<QTemporaryDir> scratchFolder(const QString& nearFolder) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        auto inMemory = std::make_unique<QTemporaryDir>(runtime + QStringLiteral("/velt-settings-XXXXXX"));
        if (inMemory->isValid())
            return inMemory;
    }
    auto scratch = std::make_unique<QTemporaryDir>();
    if (scratch->isValid())
        return scratch;
    scratch = std::make_unique<QTemporaryDir>(nearFolder + QStringLiteral("/.velt-scratch-XXXXXX"));
    return scratch->isValid() ? std::move(scratch) : nullptr;
}

QString valueText(const QVariant& value) {
    // A value holding a comma comes back as a list from the INI reader; join it back as typed.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Keys are "Section/Key" to QSettings; the INI format turns the section into a [group]. Keys
// outside any group belong to the empty section.
QString settingsKey(const QString& section, const QString& key) {
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(defaultStorePath()) {}

SettingsStore::SettingsStore(const QString& filePath) : m_filePath(filePath) {
    load();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::load() {
    const QFileInfo info(m_filePath);
    if (!info.exists())
        return; // first start: every value takes its default
    QFile file(m_filePath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        m_readable = false;
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_readable = false;
        return;
    }

    QString iniPath = m_filePath;
    const std::unique_ptr<QTemporaryDir> scratch = scratchFolder(info.absolutePath());
    if (scratch) {
        QFile copy(scratch->filePath(QStringLiteral("read.ini")));
        if (copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() && copy.flush())
            iniPath = copy.fileName();
    }
    // A damaged file gives what could be parsed; lines the reader does not understand are skipped.
    const QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() == QSettings::AccessError) {
        m_readable = false;
        return;
    }
    const QStringList keys = ini.allKeys();
    for (const QString& fullKey : keys) {
        const qsizetype slash = fullKey.indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : fullKey.left(slash);
        const QString key = slash < 0 ? fullKey : fullKey.mid(slash + 1);
        if (key.isEmpty())
            continue; // a line of damage, nothing anyone could have stored
        // A section named "\\" or ending in one reads as a name with an empty part ("//", "a/"); the
        // INI writer folds such a name into another one, so keeping it would make the next save
        // write an entry the file never had.
        if (fullKey.startsWith(QLatin1Char('/')) || key.endsWith(QLatin1Char('/')) ||
            fullKey.contains(QLatin1String("//")))
            continue;
        const QVariant value = ini.value(fullKey);
        if (value.isValid())
            m_sections[section][key] = valueText(value);
    }
}

QString SettingsStore::read(const QString& section, const QString& key, const QString& defaultValue) const {
    const auto group = m_sections.constFind(section);
    if (group == m_sections.constEnd())
        return defaultValue;
    const auto value = group->constFind(key);
    return value == group->constEnd() ? defaultValue : *value;
}

bool SettingsStore::contains(const QString& section, const QString& key) const {
    const auto group = m_sections.constFind(section);
    return group != m_sections.constEnd() && group->contains(key);
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value) {
    m_sections[section][key] = value;
}

void SettingsStore::deleteSection(const QString& section) {
    m_sections.remove(section);
}

bool SettingsStore::flush() {
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            return false;
        // A folder made for the store is the user's alone.
        QFile::setPermissions(folder, OwnerOnlyFolder);
    }

    QByteArray text;
    {
        const std::unique_ptr<QTemporaryDir> scratch = scratchFolder(folder);
        if (!scratch)
            return false;
        const QString iniPath = scratch->filePath(QStringLiteral("write.ini"));
        {
            QSettings ini(iniPath, QSettings::IniFormat);
            for (auto group = m_sections.cbegin(); group != m_sections.cend(); ++group) {
                for (auto value = group->cbegin(); value != group->cend(); ++value)
                    ini.setValue(settingsKey(group.key(), value.key()), value.value());
            }
            ini.sync();
            if (ini.status() != QSettings::NoError)
                return false;
        }
        QFile made(iniPath);
        if (made.exists()) { // an empty store makes no file
            if (!made.open(QIODevice::ReadOnly))
                return false;
            text = made.readAll();
        }
    }

    // A file that already holds this text and is the user's alone stays as it is: the window saves
    // its version at every start, and replacing a file costs a sync to disk.
    {
        QFile old(m_filePath);
        constexpr QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QFileInfo info(m_filePath);
        if (info.isFile() && !info.isSymLink() && !(info.permissions() & Others) && old.open(QIODevice::ReadOnly) &&
            old.size() == text.size() && old.readAll() == text)
            return true;
    }

    // The new text goes to a temporary file beside the old one, which replaces it only when all of
    // it is on disk: a crash or a full disk leaves the old file as it was.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Before the first byte is written, whatever the old file allowed: the values are the user's.
    file.setPermissions(OwnerOnlyFile);
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
