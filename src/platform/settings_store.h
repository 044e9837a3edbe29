#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace velt {

// The per-user store of text values addressed by section and key, kept as an INI file in the
// user's configuration folder. One store object per program run; values are cached in memory and
// written to disk as a whole file by flush().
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
    void deleteSection(const QString& section);

    // Writes pending changes to disk, whole or not at all, readable by the user only.
    // False when the file could not be written.
    bool flush();

    // False when the file exists but could not be read (it is then treated as empty).
    bool readable() const;

    QString filePath() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

// The process-wide store that the shell services use.
SettingsStore& settingsStore();
// Tests point the shell at a store of their own; nullptr returns to the user's store.
void setSettingsStore(SettingsStore* store);

} // namespace velt
