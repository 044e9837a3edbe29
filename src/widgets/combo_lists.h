#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace velt {

// The stored server lists as the main window's drop-down boxes hold them. All of them work on the
// process-wide settings store.

// Restores a list into the box and sets the box's text to the stored one (or the default).
void loadComboList(QComboBox* box, const QString& listName, const QString& defaultText);
// Stores the box's entries and its current text.
void saveComboList(QComboBox* box, const QString& listName);

// Adds the box's text, trimmed, to its list unless it is blank or already there (ignoring case and
// surrounding blanks); the box keeps the text as typed. Every tool start that takes a host or a
// server from one of the five boxes calls this with that box: Ping and Traceroute with
// `HostNameBox`, the DNS query with `HostNameBox` once the query has succeeded, Whois with
// `WhoisServer`, Quote of the day with `QODServer`, Time with `TimeServer`.
void rememberComboEntry(QComboBox* box);

// The box's entries in list order.
QStringList comboEntries(const QComboBox* box);
// Appends the entries to the box without changing the text it shows.
void appendComboEntries(QComboBox* box, const QStringList& entries);

} // namespace velt
