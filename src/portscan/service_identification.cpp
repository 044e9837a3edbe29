#include "portscan/service_identification.h"

namespace velt {

namespace {

QString vendorMicrosoft(const QByteArray& answer) {
    return answer.contains("Microsoft") ? QStringLiteral(" (Microsoft)") : QString();
}

} // namespace

QString identifyService(const QByteArray& answer) {
    // Only ASCII letters change case, so the words searched for cannot appear out of other bytes.
    const QByteArray upper = answer.toUpper();
    QString name;
    if (answer.startsWith("GET index.html")) {
        // An echo service sends our probe back. Without this rule the "index.html" in it would
        // name every echo service a web server.
        name = QStringLiteral("ECHO Deamon");
    } else if (answer.contains("FTP")) {
        name = QStringLiteral("FTP Deamon");
        if (answer.contains("Serv-U"))
            name += QStringLiteral(" (Serv-U)");
    } else if (upper.contains("HTTP") || upper.contains("HTML")) {
        name = QStringLiteral("HTTP Deamon");
        if (answer.contains("Microsoft"))
            name += QStringLiteral(" (Microsoft)");
        else if (answer.contains("Apache"))
            name += QStringLiteral(" (Apache)");
    } else if (upper.contains("MAIL")) {
        name = QStringLiteral("MAIL Deamon") + vendorMicrosoft(answer);
    } else if (upper.contains("IMAP")) {
        name = QStringLiteral("IMAP Deamon") + vendorMicrosoft(answer);
    } else if (upper.contains("NNTP")) {
        name = QStringLiteral("NNTP Deamon") + vendorMicrosoft(answer);
    } else if (upper.contains("NOTICE AUTH") || answer.contains("ERROR: Your host is trying to (re)connect too fast")) {
        name = QStringLiteral("IRC Deamon");
    }
    const QString data = QString::fromLatin1(answer);
    if (name.isEmpty())
        return QStringLiteral("Unknown Service - Data: ") + data;
    return name + QStringLiteral(" - Data: ") + data;
}

} // namespace velt
