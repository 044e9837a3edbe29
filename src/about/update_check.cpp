#include "about/update_check.h"

#include "core/app_info.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace velt {

QCoro::Task<QString> FetchUrlText(QNetworkAccessManager& network, QString url, int timeoutMs, qint64 cap) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Velt Product Checker"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setTransferTimeout(timeoutMs);
    QPointer<QNetworkReply> reply = network.get(request);

    QByteArray bytes;
    // Reads as the bytes come, so the cap holds however large the page claims (or turns out) to be.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &bytes, cap] {
        bytes += reply->read(cap - bytes.size());
        if (bytes.size() >= cap)
            reply->abort();
    });
    // The transfer time-out restarts with every byte; this deadline bounds the whole fetch.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(timeoutMs);

    if (!reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    deadline.stop();
    if (reply) {
        if (bytes.size() < cap)
            bytes += reply->read(cap - bytes.size());
        const bool failed =
            reply->error() != QNetworkReply::NoError && reply->error() != QNetworkReply::OperationCanceledError;
        reply->deleteLater();
        if (failed)
            co_return QString();
    }
    co_return QString::fromLatin1(bytes);
}

UpdateVerdict evaluateVersionPage(const QString& page, const QString& runningVersion, const QString& downloadUrl) {
    if (page.trimmed().isEmpty()) {
        return {UpdateVerdict::Kind::NoInformation,
                QStringLiteral("Could Not Retrieve Version Information.\r\n\r\nPlease Visit ") + downloadUrl +
                    QStringLiteral(" To Check For Updates")};
    }
    const qsizetype start = page.indexOf(QStringLiteral("VeltNT"), 0, Qt::CaseInsensitive);
    if (start < 0)
        return {UpdateVerdict::Kind::NoRecord, QString()};
    const qsizetype end = page.indexOf(u'#', start);
    const QStringList fields = page.mid(start, end < 0 ? -1 : end - start).split(u'|');
    const QString version = fields.value(1);
    const QString released = fields.value(2);
    if (version == runningVersion) {
        return {UpdateVerdict::Kind::UpToDate, ProductName + QStringLiteral(" V") + version +
                                                   QStringLiteral(" Is The Current Version.  You Are Up To Date.")};
    }
    return {UpdateVerdict::Kind::OutOfDate,
            ProductName + QStringLiteral(" V") + version + QStringLiteral(" Is The Current Version (Released: ") +
                released + QStringLiteral(")\r\n\r\nThis Version Is OUT OF DATE!\r\n\r\nVisit ") + downloadUrl +
                QStringLiteral(" To Update This Application!\r\n\r\nThe URL Has Been Copied To The Windows Clipboard "
                               "For Your Convenience.")};
}

} // namespace velt
