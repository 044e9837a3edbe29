#include "dns/dns_resolver.h"

#include "dns/dns_address_converter.h"
#include "dns/dns_exchange.h"
#include "net/dns_server_list.h"

#include <QCoroFuture>
#include <QRandomGenerator>
#include <QtConcurrent>
#include <QtEndian>

#include <ldns/ldns.h>

namespace velt {

QByteArray DnsResolver::queryMessage(const QString& name, quint16 type, quint16 dnsClass) {
    ldns_rdf* owner = ldns_dname_new_frm_str(name.toUtf8().constData());
    if (!owner)
        return QByteArray();
    ldns_pkt* pkt =
        ldns_pkt_query_new(owner, static_cast<ldns_rr_type>(type), static_cast<ldns_rr_class>(dnsClass), LDNS_RD);
    if (!pkt)
        return QByteArray();
    ldns_pkt_set_id(pkt, static_cast<uint16_t>(QRandomGenerator::system()->bounded(65536u)));
    uint8_t* wire = nullptr;
    size_t size = 0;
    QByteArray message;
    if (ldns_pkt2wire(&wire, pkt, &size) == LDNS_STATUS_OK && wire)
        message = QByteArray(reinterpret_cast<const char*>(wire), static_cast<qsizetype>(size));
    LDNS_FREE(wire);
    ldns_pkt_free(pkt);
    return message;
}

DnsResolver::Outcome DnsResolver::run(quint32 server, quint16 port, int timeoutMs, const QString& name, quint16 type,
                                      quint16 dnsClass) {
    return run(IpAddress::fromIpv4(qFromBigEndian(server)), port, timeoutMs, name, type, dnsClass);
}

DnsResolver::Outcome DnsResolver::run(const IpAddress& server, quint16 port, int timeoutMs, const QString& name,
                                      quint16 type, quint16 dnsClass) {
    const QByteArray query = queryMessage(name, type, dnsClass);
    if (query.isEmpty())
        return Outcome{DnsResponse(), WSANO_RECOVERY};
    const DnsExchange exchange = exchangeDnsQuery(server, port, timeoutMs, query);
    if (exchange.error != 0)
        return Outcome{DnsResponse(), exchange.error};
    std::optional<DnsResponse> response = DnsResponse::fromWire(exchange.reply);
    if (!response)
        return Outcome{DnsResponse(), WSANO_RECOVERY};
    return Outcome{std::move(*response), 0};
}

DnsResponse DnsResolver::Query(const QString& name, quint16 type, quint16 dnsClass) {
    Outcome outcome = run(m_server, m_port, m_timeoutMs, name, type, dnsClass);
    m_lastError = outcome.error;
    return std::move(outcome.response);
}

QFuture<DnsResolver::Outcome> DnsResolver::runLater(IpAddress server, quint16 port, int timeoutMs, const QString& name,
                                                    quint16 type, quint16 dnsClass) {
    return QtConcurrent::run([=] { return run(server, port, timeoutMs, name, type, dnsClass); });
}

QCoro::Task<DnsResponse> DnsResolver::queryAsync(QString name, quint16 type, quint16 dnsClass) {
    // The worker is started outside this coroutine: a capturing lambda inside a co_await
    // expression is destroyed twice by GCC 12.
    QFuture<Outcome> pending = runLater(m_server, m_port, m_timeoutMs, name, type, dnsClass);
    Outcome outcome = co_await pending;
    m_lastError = outcome.error;
    co_return std::move(outcome.response);
}

QList<quint32> DnsResolver::SystemServers() const {
    return systemServersFrom(QStringLiteral("/etc/resolv.conf"));
}

QList<quint32> DnsResolver::systemServersFrom(const QString& resolvConfPath) {
    QList<quint32> servers;
    const DnsAddressConverter converter;
    for (const QString& text : nameServersOfFile(resolvConfPath).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (const quint32 address = converter.TextToAddress(text))
            servers.append(address); // an IPv6 server is beyond a tool that speaks IPv4
    }
    return servers;
}

QList<IpAddress> DnsResolver::systemServerAddressesFrom(const QString& resolvConfPath) {
    QList<IpAddress> servers;
    for (const QString& text : nameServersOfFile(resolvConfPath).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (const std::optional<IpAddress> address = IpAddress::parse(text))
            servers.append(*address);
    }
    return servers;
}

} // namespace velt
