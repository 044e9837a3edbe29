#include "net/dns_server_list.h"

#include "net/text_helpers.h"

#include <QFile>
#include <QRegularExpression>

namespace velt {

namespace {
QStringList g_dnsServerList;
}

QString nameServersOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList servers;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The resolver's own reading: keyword first on its line, comments start with # or ;.
        const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        if (words.size() >= 2 && words.at(0) == QLatin1String("nameserver") && !words.at(1).startsWith(u'#') &&
            !words.at(1).startsWith(u';'))
            servers.append(words.at(1));
    }
    return servers.join(QLatin1Char(' '));
}

QStringList LoadDNSServerList(const DnsServerSources& sources) {
    const QString nameServer = nameServersOfFile(sources.resolvConf);
    const QString dhcpNameServer = nameServersOfFile(sources.resolvedConf);
    const QString combined = (nameServer + QLatin1Char(' ') + dhcpNameServer).trimmed();
    g_dnsServerList = (combined.isEmpty() ? FallbackDnsServers : UniqueWords(combined)).split(QLatin1Char(' '));
    return g_dnsServerList;
}

const QStringList& DNSServerList() {
    return g_dnsServerList;
}

} // namespace velt
