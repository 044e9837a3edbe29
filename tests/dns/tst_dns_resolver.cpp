// The resolver component against a real nsd and a misbehaving python3 server, all inside a
// network namespace of the test's own: record properties and texts of every worded type (and
// dig's reading of the same records), the three sections, truncation to TCP, error codes, stray
// and broken replies, and a query that leaves the thread free while it waits.
#include "dns/dns_address_converter.h"
#include "dns/dns_resolver.h"
#include "dns/record_tables.h"
#include "dns/record_text.h"
#include "dns_test_env.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

using namespace velt;
using namespace dnstest;

namespace {

QString skipReason;
const QString crlf = QStringLiteral("\r\n");

QString dig(const QString& name, const QString& type, const QString& extra = QString()) {
    QProcess p;
    QStringList args{QStringLiteral("+short"),
                     QStringLiteral("+time=2"),
                     QStringLiteral("+tries=1"),
                     QLatin1Char('@') + NsdAddress,
                     name,
                     type};
    if (!extra.isEmpty())
        args << extra;
    p.start(QStringLiteral("dig"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString noDot(QString name) {
    if (name.endsWith(QLatin1Char('.')) && name.size() > 1)
        name.chop(1);
    return name;
}

} // namespace

class TstDnsResolver : public QObject {
    Q_OBJECT
    NsdServer m_nsd;
    BadDnsServer m_bad;

    DnsResponse ask(DnsResolver& resolver, const QString& server, const QString& name, int type, int cls = 1,
                    int timeoutMs = 5000) {
        resolver.SetServer(address(server));
        resolver.SetPort(53);
        resolver.SetTimeout(timeoutMs);
        return resolver.Query(name, static_cast<quint16>(type), static_cast<quint16>(cls));
    }

private slots:
    // The machine's servers as resolv.conf lists them, of either family, a link-local one with its
    // zone; a line that is no address is skipped.
    void systemServersOfEitherFamily() {
        QTemporaryFile conf;
        QVERIFY(conf.open());
        conf.write("# nameserver 10.0.0.1\nsearch example\nnameserver 192.0.2.1\nnameserver 2001:DB8::1\n"
                   "nameserver fe80::1%lo\nnameserver ns.example\nnameserver\t198.51.100.7\n");
        conf.close();
        QStringList texts;
        for (const IpAddress& address : DnsResolver::systemServerAddressesFrom(conf.fileName()))
            texts.append(address.text());
        QCOMPARE(texts, (QStringList{"192.0.2.1", "2001:db8::1", "fe80::1%lo", "198.51.100.7"}));
    }

    void initTestCase() {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        const QString nsd = m_nsd.start();
        QVERIFY2(nsd.isEmpty(), qPrintable(nsd));
        const QString bad = m_bad.start();
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
    }

    void records_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        const QString pm = QString(QChar(0x00B1));
        const QString deg = QString(QChar(0x00BA));
        QTest::newRow("A") << "host.velt.test" << 1 << "192.0.2.10";
        QTest::newRow("NS") << "velt.test" << 2 << "ns1.velt.test";
        QTest::newRow("CNAME") << "www.velt.test" << 5 << "host.velt.test";
        QTest::newRow("SOA") << "velt.test" << 6
                             << "server: ns1.velt.test" + crlf + "email: hostmaster.velt.test" + crlf +
                                    "serial: 2024010101" + crlf + "refresh: 3600 (1h)" + crlf + "retry: 900 (15m)" +
                                    crlf + "expire: 1209600 (14d)" + crlf + "min ttl: 86400 (1d)";
        QTest::newRow("PTR") << "10.2.0.192.in-addr.arpa" << 12 << "host.velt.test";
        QTest::newRow("HINFO") << "host.velt.test" << 13 << "cpu: VAX-11/780" + crlf + "os: UNIX" + crlf;
        QTest::newRow("MX") << "velt.test" << 15 << "preference: 10" + crlf + "exchange: mail.velt.test";
        QTest::newRow("TXT one string") << "txt1.velt.test" << 16 << "v=spf1 -all";
        QTest::newRow("TXT three strings") << "txt3.velt.test" << 16 << "first" + crlf + "second part" + crlf + "third";
        QTest::newRow("RP") << "rp.velt.test" << 17 << "email: admin.velt.test" + crlf + "txt domain: info.velt.test";
        QTest::newRow("LOC north west") << "north.velt.test" << 29
                                        << "version: 0" + crlf + "size: 1m" + crlf + "horzpre: " + pm + "5000m" + crlf +
                                               "vertpre: " + pm + "5m" + crlf + "latitude: 42" + deg +
                                               " 21' 43.528\" N" + crlf + "longitude: 71" + deg + " 5' 6.284\" W" +
                                               crlf + "altitude: -24m";
        QTest::newRow("LOC south east") << "south.velt.test" << 29
                                        << "version: 0" + crlf + "size: 20m" + crlf + "horzpre: " + pm + "50m" + crlf +
                                               "vertpre: " + pm + "2.5m" + crlf + "latitude: 33" + deg +
                                               " 51' 35.900\" S" + crlf + "longitude: 151" + deg + " 12' 40.200\" E" +
                                               crlf + "altitude: 58m";
        QTest::newRow("AAAA") << "host.velt.test" << 28
                              << "20 01 0D B8 00 00 00 00   ..¸...." + crlf + "00 00 00 00 00 00 00 10  ........" +
                                     crlf + QString(25, ' ');
        QTest::newRow("SRV") << "_ldap._tcp.velt.test" << 33
                             << "00 00 00 05 01 85 04 68  .....….h" + crlf + "6F 73 74 04 76 65 6C 74  ost.velt" +
                                    crlf + "04 74 65 73 74 00        .test.";
        QTest::newRow("type outside the table") << "odd.velt.test" << 200 << "AB CD EF " + QString(16, ' ') + "«Íï";
    }
    void records() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, text);
        DnsResolver resolver;
        const DnsResponse response = ask(resolver, NsdAddress, name, type);
        QCOMPARE(resolver.LastError(), 0);
        QCOMPARE(response.ResponseCode(), 0);
        QCOMPARE(response.Answers().Count(), 1);
        const DnsRecord r = response.Answers().Item(1);
        QCOMPARE(r.Name, name);
        QCOMPARE(r.Type, type);
        QCOMPARE(r.Class, 1);
        QCOMPARE(r.TTL, 3600u);
        QCOMPARE(RecordDataText(r), text);
    }

    // Where dig and this program word a record alike, both read the same values out of it.
    void sameAsDig() {
        DnsResolver resolver;
        auto one = [&](const QString& name, int type) {
            return ask(resolver, NsdAddress, name, type).Answers().Item(1);
        };
        QCOMPARE(RecordDataText(one("host.velt.test", 1)), dig("host.velt.test", "A"));
        QCOMPARE(RecordDataText(one("velt.test", 2)), noDot(dig("velt.test", "NS")));
        QCOMPARE(RecordDataText(one("www.velt.test", 5)), noDot(dig("www.velt.test", "CNAME")));
        QCOMPARE(RecordDataText(one("10.2.0.192.in-addr.arpa", 12)), noDot(dig("10.2.0.192.in-addr.arpa", "PTR")));
        QCOMPARE(RecordDataText(one("txt1.velt.test", 16)), dig("txt1.velt.test", "TXT").remove(QLatin1Char('"')));

        const DnsRecord mx = one("velt.test", 15);
        QCOMPARE(QString::number(mx.Preference) + QLatin1Char(' ') + mx.Exchange + QLatin1Char('.'),
                 dig("velt.test", "MX"));
        const DnsRecord soa = one("velt.test", 6);
        QCOMPARE(
            QStringList({soa.server + '.', soa.EMail + '.', QString::number(soa.Serial), QString::number(soa.Refresh),
                         QString::number(soa.Retry), QString::number(soa.Expire), QString::number(soa.MinTtl)})
                .join(' '),
            dig("velt.test", "SOA"));
        const DnsRecord hinfo = one("host.velt.test", 13);
        QCOMPARE("\"" + hinfo.Cpu + "\" \"" + hinfo.Os + "\"", dig("host.velt.test", "HINFO"));
        const DnsRecord rp = one("rp.velt.test", 17);
        QCOMPARE(rp.EMail + ". " + rp.TxtDomain + ".", dig("rp.velt.test", "RP"));
        // dig: 42 21 43.528 N 71 5 6.284 W -24.00m 1m 10000m 10m
        for (const QString& name : {QStringLiteral("north.velt.test"), QStringLiteral("south.velt.test")}) {
            const DnsRecord loc = one(name, 29);
            const QStringList d = dig(name, "LOC").split(' ');
            QCOMPARE(d.size(), 12);
            auto ours = [](const QString& coordinate) {
                QString c = coordinate;
                return c.remove(QChar(0x00BA)).remove('\'').remove('"').split(' ', Qt::SkipEmptyParts);
            };
            QCOMPARE(ours(LocCoordinateText(loc.Latitude, true)), d.mid(0, 4));
            QCOMPARE(ours(LocCoordinateText(loc.Longitude, false)), d.mid(4, 4));
            QCOMPARE((static_cast<double>(loc.Altitude) - 10000000.0) / 100.0, d[8].chopped(1).toDouble());
            QCOMPARE(double(LocSizeMeters(loc.Size)), d[9].chopped(1).toDouble());
            QCOMPARE(double(LocSizeMeters(loc.HorzPre)), d[10].chopped(1).toDouble());
            QCOMPARE(double(LocSizeMeters(loc.VertPre)), d[11].chopped(1).toDouble());
        }
    }

    void threeSections() {
        DnsResolver resolver;
        const DnsResponse response = ask(resolver, NsdAddress, QStringLiteral("velt.test"), 15);
        QCOMPARE(resolver.LastError(), 0);
        QCOMPARE(response.Answers().Count(), 1);
        QCOMPARE(response.Authority().Count(), 1);
        QCOMPARE(response.Authority().Item(1).Type, 2);
        QCOMPARE(response.Additional().Count(), 2);
        QStringList extra{RecordDataText(response.Additional().Item(1)), RecordDataText(response.Additional().Item(2))};
        extra.sort();
        QCOMPARE(extra, QStringList({"127.0.0.53", "192.0.2.25"}));
        // Outside 1..Count there is no record, and no crash.
        QCOMPARE(response.Answers().Item(0).Type, 0);
        QCOMPARE(response.Answers().Item(2).Type, 0);
    }

    void nxdomain() {
        DnsResolver resolver;
        const DnsResponse response = ask(resolver, NsdAddress, QStringLiteral("nothing.velt.test"), 1);
        QCOMPARE(resolver.LastError(), 0);
        QCOMPARE(response.ResponseCode(), 3);
        QCOMPARE(RcodeText(response.ResponseCode()), QStringLiteral("Queried domain does not exist"));
        QCOMPARE(response.Authority().Item(1).Type, 6); // the SOA that says so
    }

    void truncatedReplyComesOverTcp() {
        DnsResolver resolver;
        const DnsResponse response = ask(resolver, NsdAddress, QStringLiteral("big.velt.test"), 16);
        QCOMPARE(resolver.LastError(), 0);
        QCOMPARE(response.Answers().Count(), 20);
        QStringList texts;
        for (int i = 1; i <= 20; ++i)
            texts << response.Answers().Item(i).String;
        texts.sort();
        QCOMPARE(texts.first(), QString(60, 'a'));
        QCOMPARE(texts.last(), QString(60, 't'));
    }

    void chaosClassIsDumped() {
        DnsResolver resolver;
        const DnsResponse response = ask(resolver, NsdAddress, QStringLiteral("id.server"), 16, 3);
        QCOMPARE(resolver.LastError(), 0);
        QCOMPARE(response.Answers().Count(), 1);
        const DnsRecord r = response.Answers().Item(1);
        QCOMPARE(r.Class, 3);
        QCOMPARE(ClassMnemonic(r.Class), QStringLiteral("CH"));
        QCOMPARE(r.String, QStringLiteral("velt-nsd")); // read, but a CH record is shown as bytes
        QCOMPARE(RecordDataText(r), "08 76 65 6C 74 2D 6E 73  .velt-ns" + crlf + "64 " + QString(22, ' ') + "d");
    }

    void failures_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("answer");
        QTest::newRow("nothing listens") << NobodyAddress << "host.velt.test" << 3000 << 10061 << "";
        QTest::newRow("network unreachable") << "10.9.9.9"
                                             << "host.velt.test" << 3000 << 10051 << "";
        QTest::newRow("silent server") << BadServerAddress << "silent.test" << 800 << 10060 << "";
        QTest::newRow("reply that does not parse") << BadServerAddress << "garbage.test" << 3000 << 11003 << "";
        QTest::newRow("wrong id only") << BadServerAddress << "wrongid.test" << 800 << 10060 << "";
        QTest::newRow("forged replies first") << BadServerAddress << "forged.test" << 3000 << 0 << "192.0.2.77";
        QTest::newRow("truncated then TCP") << BadServerAddress << "tc.test" << 3000 << 0 << "192.0.2.88";
        QTest::newRow("truncated, TCP closes") << BadServerAddress << "tcclose.test" << 3000 << 10054 << "";
        QTest::newRow("label too long") << NsdAddress << QString(64, 'x') + ".velt.test" << 3000 << 11003 << "";
    }
    void failures() {
        QFETCH(QString, server);
        QFETCH(QString, name);
        QFETCH(int, timeoutMs);
        QFETCH(int, error);
        QFETCH(QString, answer);
        DnsResolver resolver;
        QElapsedTimer clock;
        clock.start();
        const DnsResponse response = ask(resolver, server, name, 1, 1, timeoutMs);
        const qint64 took = clock.elapsed();
        QCOMPARE(resolver.LastError(), error);
        if (error == 10060)
            QVERIFY2(took >= timeoutMs - 50 && took < timeoutMs + 1500, qPrintable(QString::number(took)));
        else
            QVERIFY2(took < timeoutMs, qPrintable(QString::number(took)));
        QCOMPARE(response.Answers().Count(), answer.isEmpty() ? 0 : 1);
        if (!answer.isEmpty())
            QCOMPARE(RecordDataText(response.Answers().Item(1)), answer);
        // The next query on the same resolver starts afresh.
        ask(resolver, NsdAddress, QStringLiteral("host.velt.test"), 1);
        QCOMPARE(resolver.LastError(), 0);
    }

    void blankNameIsSentAsIs() {
        DnsResolver resolver;
        const DnsResponse response = ask(resolver, NsdAddress, QStringLiteral("   "), 1);
        QCOMPARE(resolver.LastError(), 0);
        QCOMPARE(response.ResponseCode(), 5); // not nsd's zone: refused, but asked
    }

    void waitingLeavesTheThreadFree() {
        DnsResolver resolver;
        resolver.SetServer(address(BadServerAddress));
        resolver.SetPort(53);
        resolver.SetTimeout(1200);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(20);
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(resolver.queryAsync(QStringLiteral("silent.test"), 1, 1));
        QCOMPARE(resolver.LastError(), 10060);
        QVERIFY(clock.elapsed() >= 1150);
        QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks))); // the event loop ran all along
        const DnsResponse ok = QCoro::waitFor([&]() -> QCoro::Task<DnsResponse> {
            resolver.SetServer(address(NsdAddress));
            co_return co_await resolver.queryAsync(QStringLiteral("host.velt.test"), 1, 1);
        }());
        QCOMPARE(resolver.LastError(), 0);
        QCOMPARE(RecordDataText(ok.Answers().Item(1)), QStringLiteral("192.0.2.10"));
    }

    void systemServers() {
        QCOMPARE(DnsResolver().SystemServers(), QList<quint32>{address(NsdAddress)});
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("# comment\nsearch velt.test\nnameserver 10.0.0.1\nnameserver ::1\nnameserver 192.0.2.2\n");
        file.close();
        QCOMPARE(DnsResolver::systemServersFrom(file.fileName()),
                 (QList<quint32>{address(QStringLiteral("10.0.0.1")), address(QStringLiteral("192.0.2.2"))}));
        QVERIFY(DnsResolver::systemServersFrom(file.fileName() + QStringLiteral(".missing")).isEmpty());
    }

    void addressConverter() {
        const DnsAddressConverter c;
        QCOMPARE(c.AddressToText(address(QStringLiteral("192.0.2.10"))), QStringLiteral("192.0.2.10"));
        QCOMPARE(c.TextToAddress(QStringLiteral("192.0.2.10")), address(QStringLiteral("192.0.2.10")));
        QCOMPARE(c.TextToAddress(QStringLiteral("not an address")), 0u);
        QCOMPARE(c.ResolveAddress(QStringLiteral("10.1.2.3")), address(QStringLiteral("10.1.2.3")));
        QCOMPARE(c.ResolveAddress(QStringLiteral("dnsserver.velt")), address(NsdAddress)); // from hosts
        QCOMPARE(c.ResolveAddress(QStringLiteral("ns1.velt.test")), address(NsdAddress));  // through nsd
        QCOMPARE(c.ResolveAddress(QStringLiteral("no-such-host.velt.test")), 0u);
        QCOMPARE(c.ResolveAddress(QString()), 0u);
        QCOMPARE(c.LookupHostName(address(QStringLiteral("192.0.2.10"))), QStringLiteral("host.velt.test"));
        QCOMPARE(c.LookupHostName(address(QStringLiteral("192.0.2.11"))), QStringLiteral("11.2.0.192.in-addr.arpa"));
    }
};

int main(int argc, char** argv) {
    // Before the first thread: the namespace is the process's own.
    skipReason = enterPrivateNetwork("nameserver 127.0.0.53\noptions timeout:1 attempts:1\n",
                                     "127.0.0.1 localhost\n127.0.0.53 dnsserver.velt\n");
    QCoreApplication app(argc, argv);
    TstDnsResolver test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dns_resolver.moc"
