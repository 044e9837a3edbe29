#pragma once

#include <QCoroTask>
#include <QString>

class QNetworkAccessManager;

namespace velt {

// The maker's pages the update check reads and points to; both can be changed in the settings.
inline const QString DefaultVersionPageUrl = QStringLiteral("https://velt.example/networktools/versions.txt");
inline const QString DefaultDownloadPageUrl = QStringLiteral("https://velt.example/networktools/download/");
inline const QString VersionPageUrlKey = QStringLiteral("UpdateVersionURL");
inline const QString DownloadPageUrlKey = QStringLiteral("UpdateDownloadURL");

// A version page is only a line of text: past this the rest is not read, so a broken or hostile
// server cannot flood the program.
inline constexpr qint64 VersionPageCap = 1024 * 1024;
inline constexpr int VersionPageTimeoutMs = 15000;

// The page at the address as text, one character per byte, fetched fresh (never from a cache) with
// the agent "Velt Product Checker". The empty text when it cannot be had within the time-out.
QCoro::Task<QString> FetchUrlText(QNetworkAccessManager& network, QString url, int timeoutMs = VersionPageTimeoutMs,
                                  qint64 cap = VersionPageCap);

// What the check tells the user of a version page.
struct UpdateVerdict {
    enum class Kind { NoInformation, NoRecord, UpToDate, OutOfDate };
    Kind kind = Kind::NoRecord;
    QString message; // empty for NoRecord: such a page is passed over in silence
};

// Reads this product's record ("VeltNT|version|date#", key in any letter case) from the page and
// compares its version with the running one ("4.2.001").
UpdateVerdict evaluateVersionPage(const QString& page, const QString& runningVersion, const QString& downloadUrl);

} // namespace velt
