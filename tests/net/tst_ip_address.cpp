#include "net/ip_address.h"

#include <QTest>

using namespace velt;

// Addresses of both families as typed, printed and asked about in reverse.
class TestIpAddress : public QObject {
    Q_OBJECT

private slots:
    void parseAndPrint_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text"); // empty: no address
        QTest::addColumn<bool>("v4");
        QTest::newRow("IPv4") << "192.0.2.1"
                              << "192.0.2.1" << true;
        QTest::newRow("IPv4 with blanks") << "  10.0.0.255 "
                                          << "10.0.0.255" << true;
        QTest::newRow("IPv4 short form") << "10.1"
                                         << "" << false;
        QTest::newRow("IPv4 octet 256") << "10.0.0.256"
                                        << "" << false;
        QTest::newRow("IPv4 with zone") << "10.0.0.1%eth0"
                                        << "" << false;
        QTest::newRow("IPv4 in brackets") << "[10.0.0.1]"
                                          << "" << false;
        // RFC 5952: lower case, no leading zeros, the longest zero run as "::".
        QTest::newRow("upper case and zeros") << "2001:0DB8:0000:0000:0000:0000:0000:0001"
                                              << "2001:db8::1" << false;
        QTest::newRow("longest run wins") << "2001:db8:0:0:1:0:0:0"
                                          << "2001:db8:0:0:1::" << false;
        QTest::newRow("first of equal runs") << "2001:db8:0:0:1:0:0:1"
                                             << "2001:db8::1:0:0:1" << false;
        QTest::newRow("one zero group stays") << "2001:db8:0:1:1:1:1:1"
                                              << "2001:db8:0:1:1:1:1:1" << false;
        QTest::newRow("unspecified") << "::"
                                     << "::" << false;
        QTest::newRow("loopback") << "::1"
                                  << "::1" << false;
        QTest::newRow("IPv4-mapped") << "::ffff:192.0.2.1"
                                     << "::ffff:192.0.2.1" << false;
        QTest::newRow("brackets") << "[2001:db8::10]"
                                  << "2001:db8::10" << false;
        QTest::newRow("link-local zone") << "fe80::1%eth0"
                                         << "fe80::1%eth0" << false;
        QTest::newRow("zone in brackets") << "[fe80::1%veth-a.1]"
                                          << "fe80::1%veth-a.1" << false;
        QTest::newRow("empty zone") << "fe80::1%"
                                    << "" << false;
        QTest::newRow("zone with a blank") << "fe80::1%eth 0"
                                           << "" << false;
        QTest::newRow("two double colons") << "2001::db8::1"
                                           << "" << false;
        QTest::newRow("nine groups") << "1:2:3:4:5:6:7:8:9"
                                     << "" << false;
        QTest::newRow("a name") << "host.example"
                                << "" << false;
        QTest::newRow("half a bracket") << "[2001:db8::1"
                                        << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("NUL inside") << QString::fromLatin1("10.0.0.1\0x", 10) << "" << false;
        QTest::newRow("non-Latin digits") << QString::fromUtf8("\u0661\u0660.0.0.1") << "" << false;
    }
    void parseAndPrint() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, v4);
        const std::optional<IpAddress> address = IpAddress::parse(typed);
        QCOMPARE(address.has_value(), !text.isEmpty());
        if (!address)
            return;
        QCOMPARE(address->text(), text);
        QCOMPARE(address->isV4(), v4);
        QCOMPARE(address->bytes().size(), v4 ? 4 : 16);
        // The printed form reads back to the same address.
        QCOMPARE(IpAddress::parse(address->text()), address);
    }

    void reverseZoneName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("IPv4") << "192.0.2.10"
                              << "10.2.0.192.in-addr.arpa";
        QTest::newRow("IPv6") << "2001:db8::10"
                              << "0.1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa";
        QTest::newRow("IPv6 all nibbles") << "0123:4567:89ab:cdef:fedc:ba98:7654:3210"
                                          << "0.1.2.3.4.5.6.7.8.9.a.b.c.d.e.f.f.e.d.c.b.a.9.8.7.6.5.4.3.2.1.0.ip6.arpa";
        QTest::newRow("zone is not part of the name")
            << "fe80::1%eth0"
            << "1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.e.f.ip6.arpa";
    }
    void reverseZoneName() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        const std::optional<IpAddress> address = IpAddress::parse(typed);
        QVERIFY(address);
        QCOMPARE(address->reverseZoneName(), name);
    }

    // A number in host byte order, as the IPv4 engines keep addresses.
    void fromIpv4() {
        QCOMPARE(IpAddress::fromIpv4(0xC0000201).text(), QStringLiteral("192.0.2.1"));
        QCOMPARE(IpAddress::fromIpv4(0x7f000001).bytes(), QByteArray("\x7f\x00\x00\x01", 4));
        QCOMPARE(IpAddress().text(), QStringLiteral("0.0.0.0"));
    }

    // Only an address whose link is ambiguous without its zone needs one.
    void needsZone_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("needsZone");
        QTest::newRow("link-local") << "fe80::53" << true;
        QTest::newRow("link-local, top of the block") << "febf:ffff::1" << true;
        QTest::newRow("link-local with zone") << "fe80::53%lo" << false;
        QTest::newRow("link-local multicast") << "ff02::1" << true;
        QTest::newRow("site multicast") << "ff05::1" << false;
        QTest::newRow("next block up") << "fec0::1" << false;
        QTest::newRow("global") << "2001:db8::53" << false;
        QTest::newRow("loopback") << "::1" << false;
        QTest::newRow("IPv4 link-local") << "169.254.0.1" << false;
    }
    void needsZone() {
        QFETCH(QString, typed);
        QFETCH(bool, needsZone);
        const std::optional<IpAddress> address = IpAddress::parse(typed);
        QVERIFY(address);
        QCOMPARE(address->needsZone(), needsZone);
    }

    void fromBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("text"); // empty: refused
        QTest::newRow("four bytes") << QByteArray("\xc0\x00\x02\x01", 4) << ""
                                    << "192.0.2.1";
        QTest::newRow("sixteen bytes") << QByteArray("\x20\x01\x0d\xb8" + QByteArray(11, '\0') + "\x01", 16) << ""
                                       << "2001:db8::1";
        QTest::newRow("five bytes") << QByteArray(5, '\1') << ""
                                    << "";
        QTest::newRow("IPv4 with a zone") << QByteArray(4, '\1') << "eth0"
                                          << "";
    }
    void fromBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, zone);
        QFETCH(QString, text);
        const std::optional<IpAddress> address = IpAddress::fromBytes(bytes, zone);
        QCOMPARE(address ? address->text() : QString(), text);
    }
};

QTEST_APPLESS_MAIN(TestIpAddress)
#include "tst_ip_address.moc"
