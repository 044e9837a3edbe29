#pragma once

#include "dns/dns_response.h"
#include "net/ip_address.h"

#include <QByteArray>
#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QString>
#include <QtEndian>
#include <QtGlobal>

namespace velt {

// Asks one DNS server one question. Set the server, port and time-out, then `Query` (blocks the
// calling thread) or `queryAsync` (runs the exchange on a worker thread and resumes the caller
// when it is over, so a window stays live); `LastError` then tells how it went.
class DnsResolver {
public:
    static constexpr int DefaultTimeoutMs = 5000;

    void SetServer(quint32 address) { m_server = IpAddress::fromIpv4(qFromBigEndian(address)); } // network byte order
    void SetServer(const IpAddress& address) { m_server = address; }
    void SetPort(quint16 port) { m_port = port; }
    void SetTimeout(qint32 milliseconds) { m_timeoutMs = milliseconds; }

    DnsResponse Query(const QString& name, quint16 type, quint16 dnsClass);
    QCoro::Task<DnsResponse> queryAsync(QString name, quint16 type, quint16 dnsClass);

    // 0 after a reply came (whatever its response code), else the error code (10060 no reply in
    // time, 10061 refused, 10051 network unreachable, 11003 a reply that is no DNS message or a
    // name that cannot be put in a query ...).
    qint32 LastError() const { return m_lastError; }

    // The DNS servers this machine is set to use (IPv4 only), in order.
    QList<quint32> SystemServers() const;
    // The same, read from a resolver configuration file of the resolv.conf kind.
    static QList<quint32> systemServersFrom(const QString& resolvConfPath);
    // The DNS servers of a resolver configuration file of either family, in the file's order
    // (an IPv6 server with its zone where the file gives one).
    static QList<IpAddress>
    systemServerAddressesFrom(const QString& resolvConfPath = QStringLiteral("/etc/resolv.conf"));

    // The query message of one question with a fresh random id (recursion desired); empty when the
    // name cannot be written as a DNS name (a label over 63 bytes and the like).
    static QByteArray queryMessage(const QString& name, quint16 type, quint16 dnsClass);

    struct Outcome {
        DnsResponse response;
        qint32 error = 0;
    };
    // One whole query with nothing shared: safe to run on any thread, several at once.
    static Outcome run(quint32 server, quint16 port, int timeoutMs, const QString& name, quint16 type,
                       quint16 dnsClass);
    // The same to a server of either family.
    static Outcome run(const IpAddress& server, quint16 port, int timeoutMs, const QString& name, quint16 type,
                       quint16 dnsClass);
    // The same on a worker thread.
    static QFuture<Outcome> runLater(IpAddress server, quint16 port, int timeoutMs, const QString& name, quint16 type,
                                     quint16 dnsClass);

private:
    IpAddress m_server;
    quint16 m_port = 53;
    qint32 m_timeoutMs = DefaultTimeoutMs;
    qint32 m_lastError = 0;
};

} // namespace velt
