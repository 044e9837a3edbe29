#pragma once

#include <QMap>
#include <QString>

namespace velt {

// The per-user store of text values addressed by section and key, kept as an INI file in the
// user's configuration folder. The file is read once when the store is made; reads and writes
// then work on the values in memory, and flush() writes them all to disk as one whole file.
class SettingsStore {
public:
    // The user's own store ($XDG_CONFIG_HOME/Velt/Velt Network Tools.ini).
    SettingsStore();
    // A store in the given file (tests, or a store of another user).
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString read(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& value);
    // Removes the section with all its keys; a section that does not exist is no error.
    void deleteSection(const QString& section);

    // Writes the values to disk, whole or not at all, readable by the user only. False when the
    // file could not be written; the old file is then left as it was.
    bool flush();

    // False when the file exists but could not be read (the store then starts empty).
    bool readable() const { return m_readable; }

    QString filePath() const { return m_filePath; }

private:
    void load();

    QString m_filePath;
    QMap<QString, QMap<QString, QString>> m_sections;
    bool m_readable = true;
};

// The process-wide store that the shell services use.
SettingsStore& settingsStore();
// Tests point the shell at a store of their own; nullptr returns to the user's store.
void setSettingsStore(SettingsStore* store);

} // namespace velt
