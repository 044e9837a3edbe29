#include "net/link_networks.h"

#include <QTest>

using velt::Ipv4InterfaceAddress;
using velt::LinkNetworks;

// Which addresses are neighbours: in the subnet of an interface that is up, not loopback and has
// hardware addresses, and not one of this machine's own.
class TestLinkNetworks : public QObject {
    Q_OBJECT

    static Ipv4InterfaceAddress entry(const QString& address, const QString& mask, bool up = true,
                                      bool loopback = false, bool noArp = false) {
        Ipv4InterfaceAddress e;
        e.interfaceName = QStringLiteral("if");
        e.address = address;
        e.netmask = mask;
        e.up = up;
        e.loopback = loopback;
        e.noArp = noArp;
        return e;
    }

private slots:
    void onLink_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("near");
        QTest::newRow("same /24") << "192.0.2.77" << true;
        QTest::newRow("own address") << "192.0.2.2" << false;
        QTest::newRow("behind a router") << "203.0.113.2" << false;
        QTest::newRow("second network, /30") << "10.9.0.2" << true;
        QTest::newRow("just outside the /30") << "10.9.0.4" << false;
        QTest::newRow("interface down") << "198.51.100.7" << false;
        QTest::newRow("loopback") << "127.0.0.1" << false;
        QTest::newRow("tunnel") << "100.64.0.2" << false;
        QTest::newRow("host route") << "172.16.0.2" << false;
        QTest::newRow("no mask") << "172.17.0.2" << false;
        QTest::newRow("not an address") << "host.example" << false;
    }
    void onLink() {
        QFETCH(QString, address);
        QFETCH(bool, near);
        const LinkNetworks networks({entry("127.0.0.1", "255.0.0.0", true, true), entry("192.0.2.2", "255.255.255.0"),
                                     entry("10.9.0.1", "255.255.255.252"),
                                     entry("198.51.100.1", "255.255.255.0", false),
                                     entry("100.64.0.1", "255.255.255.0", true, false, true),
                                     entry("172.16.0.1", "255.255.255.255"), entry("172.17.0.1", "")});
        QCOMPARE(networks.onLink(address), near);
    }
};

QTEST_APPLESS_MAIN(TestLinkNetworks)
#include "tst_link_networks.moc"
