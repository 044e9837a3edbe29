#include "net/local_addresses.h"
#include "net/sockets.h"

#include "private_network.h"
#include "scripted_dialogs.h"

#include <QProcess>
#include <QtTest>

using namespace velt;

// The local host's own addresses: the choice over an interface list, and the real list of a
// network namespace whose interfaces the test sets up.
class TstLocalAddresses : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void realInterfaces();
};

using Ifs = QList<Ipv4InterfaceAddress>;
Q_DECLARE_METATYPE(Ifs)

void TstLocalAddresses::choice_data() {
    QTest::addColumn<Ifs>("interfaces");
    QTest::addColumn<QStringList>("expected");
    const Ipv4InterfaceAddress lo{"lo", "127.0.0.1", true, true, {}, false};
    const Ipv4InterfaceAddress eth0{"eth0", "192.0.2.10", true, false, {}, false};
    const Ipv4InterfaceAddress eth0b{"eth0", "192.0.2.11", true, false, {}, false};
    const Ipv4InterfaceAddress eth1{"eth1", "198.51.100.4", true, false, {}, false};
    const Ipv4InterfaceAddress down{"eth2", "203.0.113.9", false, false, {}, false};
    QTest::newRow("loopback left out") << Ifs{lo, eth0} << QStringList{"192.0.2.10"};
    QTest::newRow("interface order kept")
        << Ifs{lo, eth1, eth0, eth0b} << QStringList{"198.51.100.4", "192.0.2.10", "192.0.2.11"};
    QTest::newRow("down left out") << Ifs{lo, down, eth0} << QStringList{"192.0.2.10"};
    QTest::newRow("only loopback") << Ifs{lo} << QStringList{"127.0.0.1"};
    QTest::newRow("only down") << Ifs{down} << QStringList{""};
    QTest::newRow("nothing") << Ifs{} << QStringList{""};
}

void TstLocalAddresses::choice() {
    QFETCH(Ifs, interfaces);
    QFETCH(QStringList, expected);
    QCOMPARE(chooseLocalAddresses(interfaces), expected);
}

void TstLocalAddresses::realInterfaces() {
    if (!velttest::insidePrivateNetwork())
        QSKIP("needs root for a network namespace of its own");
    ScriptedDialogs shown;
    setDialogs(&shown);
    auto ip = [](const QStringList& args) {
        return QProcess::execute(QStringLiteral("ip"), args);
    };
    // Only loopback up: loopback is the answer rather than nothing.
    QCOMPARE(GetLocalAddresses(), QStringList{"127.0.0.1"});
    // veth pairs: present wherever network namespaces are (the dummy driver may be missing).
    QCOMPARE(ip({"link", "add", "veltla0", "type", "veth", "peer", "name", "veltla0p"}), 0);
    QCOMPARE(ip({"link", "add", "veltla1", "type", "veth", "peer", "name", "veltla1p"}), 0);
    QCOMPARE(ip({"addr", "add", "192.0.2.10/24", "dev", "veltla0"}), 0);
    QCOMPARE(ip({"addr", "add", "192.0.2.11/24", "dev", "veltla0"}), 0);
    QCOMPARE(ip({"addr", "add", "198.51.100.4/24", "dev", "veltla1"}), 0);
    QCOMPARE(ip({"link", "set", "veltla0", "up"}), 0);
    // veltla1 stays down, so its address is not one the machine can be reached at.
    QCOMPARE(GetLocalAddresses(), (QStringList{"192.0.2.10", "192.0.2.11"}));
    QCOMPARE(LocalAddresses(), (QStringList{"192.0.2.10", "192.0.2.11"}));
    QCOMPARE(ip({"link", "set", "veltla1", "up"}), 0);
    QCOMPARE(GetLocalAddresses(), (QStringList{"192.0.2.10", "192.0.2.11", "198.51.100.4"}));
    QCOMPARE(openSocketStarts(), 0);
    QCOMPARE(shown.shown.size(), 0);
    setDialogs(nullptr);
}

VELT_PRIVATE_NETWORK_TEST_MAIN(QCoreApplication, TstLocalAddresses, {})
#include "tst_local_addresses.moc"
