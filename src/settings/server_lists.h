#pragma once

#include <QString>
#include <QStringList>

namespace velt {

class SettingsStore;

// One stored list of hosts or servers: the entries in list order and the text last shown in its box.
struct ServerList {
    QStringList entries;
    QString currentText;
};

// The names of the five lists, in the order they are loaded and saved.
inline const QString HostListName = QStringLiteral("Host");
inline const QString DnsListName = QStringLiteral("DNS");
inline const QString WhoisListName = QStringLiteral("Whois");
inline const QString QodListName = QStringLiteral("QOD");
inline const QString TimeListName = QStringLiteral("Time");

// Only this many list positions (0 to 99) are read back at start.
inline constexpr int ServerListReadLimit = 100;

// "HostServers": the section of the list "Host".
QString serverListSection(const QString& listName);
// "LastHostServer": the key of the text last shown.
QString lastServerKey(const QString& listName);
// "HostServer00", "HostServer01", ..., "HostServer100": the key of a list position.
QString serverEntryKey(const QString& listName, int position);

// Reads a list back after the entries a box already holds: positions 0 to 99, blank entries
// skipped, an entry equal to one already in the list (ignoring case and surrounding blanks)
// dropped, the others kept as stored. The current text is the stored one, or the default when none
// was stored.
ServerList LoadServerList(const SettingsStore& store, const QString& listName, const QString& defaultText,
                          const QStringList& existingEntries = {});

// Replaces the stored list: the current text trimmed, and every non-blank entry as it is under
// the key of its list position.
void SaveServerList(SettingsStore& store, const QString& listName, const ServerList& list);

// Adds the text, trimmed, to the end of the list unless it is blank or already there (ignoring
// case and surrounding blanks). True when it was added.
bool RememberEntry(QStringList& entries, const QString& text);

// The 25 whois servers the program brings along; the first is the whois box's default.
const QStringList& builtInWhoisServers();
// The 48 time servers the program brings along, each shown as "(Location) host".
const QStringList& builtInTimeServers();

} // namespace velt
