#include "platform/socket_address.h"

#include <QtTest>

#include <net/if.h>
#include <netinet/in.h>

using namespace velt;

// The one conversion between the program's addresses and the system's: what goes in comes back
// out, the port travels in network order, and a zone becomes the interface's index and back.
class TstSocketAddress : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void unknownZoneIsNoAddress();
    void foreignFamilyIsRefused();
};

void TstSocketAddress::roundTrip_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("family");
    QTest::newRow("IPv4") << "192.0.2.1" << 80 << "192.0.2.1" << AF_INET;
    QTest::newRow("IPv6") << "2001:db8::1" << 443 << "2001:db8::1" << AF_INET6;
    QTest::newRow("zone by name") << "fe80::1%lo" << 79 << "fe80::1%lo" << AF_INET6;
    // ping and ssh take the interface's number as zone too; it comes back as the name.
    QTest::newRow("zone by number") << "fe80::1%1" << 7 << "fe80::1%lo" << AF_INET6;
    QTest::newRow("highest port") << "::1" << 65535 << "::1" << AF_INET6;
}

void TstSocketAddress::roundTrip() {
    QFETCH(QString, typed);
    QFETCH(int, port);
    QFETCH(QString, back);
    QFETCH(int, family);
    QCOMPARE(::if_nametoindex("lo"), 1u);
    const std::optional<SocketAddress> system = SocketAddress::of(*IpAddress::parse(typed), quint16(port));
    QVERIFY(system);
    QCOMPARE(system->family(), family);
    QCOMPARE(int(system->port()), port);
    QCOMPARE(system->address().text(), back);
    const auto* raw = reinterpret_cast<const sockaddr_in*>(system->get());
    QCOMPARE(int(ntohs(raw->sin_port)), port); // sin_port and sin6_port sit at the same place
    const std::optional<SocketAddress> again = SocketAddress::fromSystem(system->get(), system->length());
    QVERIFY(again);
    QCOMPARE(again->address().text(), back);
    QCOMPARE(int(again->port()), port);
}

void TstSocketAddress::unknownZoneIsNoAddress() {
    QVERIFY(!SocketAddress::of(*IpAddress::parse(QStringLiteral("fe80::1%nosuch0"))));
}

void TstSocketAddress::foreignFamilyIsRefused() {
    sockaddr_storage unix{};
    unix.ss_family = AF_UNIX;
    QVERIFY(!SocketAddress::fromSystem(reinterpret_cast<const sockaddr*>(&unix), sizeof unix));
    sockaddr_in6 shortened{};
    shortened.sin6_family = AF_INET6;
    QVERIFY(!SocketAddress::fromSystem(reinterpret_cast<const sockaddr*>(&shortened), sizeof(sockaddr_in)));
}

QTEST_APPLESS_MAIN(TstSocketAddress)
#include "tst_socket_address.moc"
