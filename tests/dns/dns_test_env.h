#pragma once

// What the DNS tests run on: a private network and mount namespace (loopback only, its own
// resolv.conf and hosts), a real nsd serving a zone written here, and a misbehaving python3 server.
// Nothing leaves the namespace; it goes away with the test process.

#include "dns/dns_resolver.h"
#include "private_network.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dnstest {

inline const QString NsdAddress = QStringLiteral("127.0.0.53");
inline const QString BadServerAddress = QStringLiteral("127.0.0.54");
inline const QString NobodyAddress = QStringLiteral("127.0.0.55"); // nothing listens there
// nsd listens here too, and on ::1: an IPv6 address of the namespace's own for a server name with
// IPv6 addresses only (the resolver turns "::1" of a hosts file into 127.0.0.1 for IPv4).
inline const QString NsdAddress6 = QStringLiteral("2001:db8::53");
inline const QString NsdLinkLocal = QStringLiteral("fe80::53");
inline const QString NsdLinkLocalZone = QStringLiteral("vdns0");

// Enters the tests' own network: loopback only, with the given resolver configuration and hosts
// file. Call it first thing in main(). Returns why it could not be done (the tests then skip).
inline QString enterPrivateNetwork(const QByteArray& resolvConf, const QByteArray& hosts) {
    return velttest::enterPrivateNetwork(
        {{QStringLiteral("/etc/resolv.conf"), resolvConf}, {QStringLiteral("/etc/hosts"), hosts}});
}

// A server started by a test ends with it, even when the test is killed.
inline void endWithParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

inline quint32 address(const QString& dotted) {
    quint32 a = 0;
    const QStringList parts = dotted.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        a |= quint32(parts[i].toUInt()) << (8 * i);
    return a;
}

// True once a server at the address answers a query for `name` (any response code).
inline bool waitUntilAnswering(const QString& server, const QString& name, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (velt::DnsResolver::run(address(server), 53, 200, name, 6, 1).error == 0)
            return true;
        QThread::msleep(50);
    }
    return false;
}

inline const char* ZoneText = R"($ORIGIN velt.test.
$TTL 3600
@           IN SOA   ns1.velt.test. hostmaster.velt.test. 2024010101 3600 900 1209600 86400
@           IN NS    ns1
@           IN MX    10 mail
ns1         IN A     127.0.0.53
mail        IN A     192.0.2.25
host        IN A     192.0.2.10
host        IN AAAA  2001:db8::10
host        IN HINFO "VAX-11/780" "UNIX"
www         IN CNAME host
txt1        IN TXT   "v=spf1 -all"
txt3        IN TXT   "first" "second part" "third"
rp          IN RP    admin.velt.test. info.velt.test.
info        IN TXT   "call the admin"
north       IN LOC   42 21 43.528 N 71 5 6.284 W -24m 1m 10000m 10m
south       IN LOC   33 51 35.900 S 151 12 40.200 E 58m 20m 100m 5m
_ldap._tcp  IN SRV   0 5 389 host
odd         IN TYPE200 \# 3 abcdef
)";

inline const char* ReverseZoneText = R"($ORIGIN 2.0.192.in-addr.arpa.
$TTL 3600
@   IN SOA ns1.velt.test. hostmaster.velt.test. 1 3600 900 1209600 86400
@   IN NS  ns1.velt.test.
10  IN PTR host.velt.test.
)";

inline const char* Reverse6ZoneText = R"($ORIGIN 8.b.d.0.1.0.0.2.ip6.arpa.
$TTL 3600
@   IN SOA ns1.velt.test. hostmaster.velt.test. 1 3600 900 1209600 86400
@   IN NS  ns1.velt.test.
0.1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0 IN PTR host.velt.test.
)";

// nsd in the foreground with its own configuration and zones in a temporary folder.
class NsdServer {
public:
    ~NsdServer() { stop(); }

    QString start() {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        QByteArray zone = ZoneText;
        // Twenty long strings: the reply cannot fit a 512-byte datagram and comes truncated.
        for (int i = 0; i < 20; ++i)
            zone += "big IN TXT \"" + QByteArray(60, static_cast<char>('a' + i)) + "\"\n";
        write(QStringLiteral("velt.test.zone"), zone);
        write(QStringLiteral("reverse.zone"), ReverseZoneText);
        write(QStringLiteral("reverse6.zone"), Reverse6ZoneText);
        QProcess::execute(QStringLiteral("ip"), {QStringLiteral("-6"), QStringLiteral("addr"), QStringLiteral("add"),
                                                 NsdAddress6 + QStringLiteral("/128"), QStringLiteral("dev"),
                                                 QStringLiteral("lo"), QStringLiteral("nodad")});
        // A link-local address, reached only through its zone (a veth pair of the namespace's own).
        QProcess::execute(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("add"), NsdLinkLocalZone,
                                                 QStringLiteral("type"), QStringLiteral("veth"), QStringLiteral("peer"),
                                                 QStringLiteral("name"), NsdLinkLocalZone + u'p'});
        for (const QString& link : {NsdLinkLocalZone, NsdLinkLocalZone + u'p'})
            QProcess::execute(QStringLiteral("ip"),
                              {QStringLiteral("link"), QStringLiteral("set"), link, QStringLiteral("up")});
        QProcess::execute(QStringLiteral("ip"), {QStringLiteral("-6"), QStringLiteral("addr"), QStringLiteral("add"),
                                                 NsdLinkLocal + QStringLiteral("/64"), QStringLiteral("dev"),
                                                 NsdLinkLocalZone, QStringLiteral("nodad")});
        const QString d = m_dir.path();
        write(QStringLiteral("nsd.conf"), QStringLiteral(R"(server:
  ip-address: %1
  ip-address: ::1
  ip-address: %3
  ip-address: %4
  port: 53
  username: ""
  chroot: ""
  zonesdir: "%2"
  pidfile: "%2/nsd.pid"
  database: ""
  xfrdfile: "%2/xfrd.state"
  zonelistfile: "%2/zone.list"
  xfrdir: "%2"
  server-count: 1
  verbosity: 0
  hide-version: yes
  hide-identity: no
  identity: "velt-nsd"
  minimal-responses: no
  refuse-any: no
remote-control:
  control-enable: no
zone:
  name: "velt.test"
  zonefile: "%2/velt.test.zone"
zone:
  name: "2.0.192.in-addr.arpa"
  zonefile: "%2/reverse.zone"
zone:
  name: "8.b.d.0.1.0.0.2.ip6.arpa"
  zonefile: "%2/reverse6.zone"
)")
                                              .arg(NsdAddress, d, NsdAddress6, NsdLinkLocal + u'%' + NsdLinkLocalZone)
                                              .toUtf8());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setChildProcessModifier(endWithParent);
        m_process.start(QStringLiteral("/usr/sbin/nsd"),
                        {QStringLiteral("-d"), QStringLiteral("-c"), d + QStringLiteral("/nsd.conf")});
        if (!m_process.waitForStarted(5000))
            return QStringLiteral("nsd does not start (Debian package nsd): ") + m_process.errorString();
        if (!waitUntilAnswering(NsdAddress, QStringLiteral("velt.test"))) {
            m_process.kill();
            m_process.waitForFinished(2000);
            return QStringLiteral("nsd does not answer: ") + QString::fromLocal8Bit(m_process.readAll());
        }
        return QString();
    }

    void stop() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000)) {
                m_process.kill();
                m_process.waitForFinished(2000);
            }
        }
    }

private:
    void write(const QString& name, const QByteArray& content) {
        QFile f(m_dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
    }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/vntd-nsd-XXXXXX")};
    QProcess m_process;
};

// The python3 server of bad_dns_server.py on 127.0.0.54 port 53.
class BadDnsServer {
public:
    ~BadDnsServer() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    QString start() {
        m_process.setChildProcessModifier(endWithParent);
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral(VELT_BAD_DNS_SERVER), BadServerAddress, QStringLiteral("53")});
        if (!m_process.waitForStarted(5000))
            return QStringLiteral("python3 does not start: ") + m_process.errorString();
        if (!m_process.waitForReadyRead(10000))
            return QStringLiteral("the test DNS server does not come up: ") +
                   QString::fromLocal8Bit(m_process.readAllStandardError());
        return QString();
    }

private:
    QProcess m_process;
};

} // namespace dnstest
