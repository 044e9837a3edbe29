#include "core/quiet_run_context.h"
#include "net/address_text.h"
#include "net/name_resolution.h"
#include "net/sockets.h"
#include "platform/host_lookup.h"

#include "private_network.h"
#include "scripted_dialogs.h"

#include <QProcess>
#include <QTimer>
#include <QtTest>

using namespace velt;

// Name and address resolution through the real system resolver, inside a network and mount
// namespace of the test's own: its /etc/hosts names a few hosts, and its only DNS server is a
// local responder that says NXDOMAIN to everything (and nothing at all to names with "slow").
class TstNameResolution : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void hostToAddressText_data();
    void hostToAddressText();
    void allAddressesInOrder();
    void addressesOfEitherFamily_data();
    void addressesOfEitherFamily();
    void reverseNameOfIpv6();
    void addressToHostName_data();
    void addressToHostName();
    void addressToHostNameQuiet_data();
    void addressToHostNameQuiet();
    void hostToAddress_data();
    void hostToAddress();
    void deadResolverKeepsEventLoopServing();
    void releaseWithoutStart();

private:
    QProcess m_dns;
    ScriptedDialogs m_shown;
};

void TstNameResolution::initTestCase() {
    if (!velttest::insidePrivateNetwork())
        QSKIP("needs root for a network and mount namespace with its own resolver files");
    m_dns.setProgram(QStringLiteral("python3"));
    m_dns.setArguments({QFINDTESTDATA("fake_dns.py")});
    m_dns.start();
    QVERIFY2(m_dns.waitForReadyRead(10000), "the test DNS responder did not start (python3 missing?)");
    QCOMPARE(m_dns.readLine().trimmed(), QByteArray("ready"));
}

void TstNameResolution::cleanupTestCase() {
    if (m_dns.state() != QProcess::NotRunning) {
        m_dns.kill();
        m_dns.waitForFinished();
    }
}

void TstNameResolution::init() {
    m_shown.shown.clear();
    setDialogs(&m_shown);
}

void TstNameResolution::cleanup() {
    setDialogs(nullptr);
    QCOMPARE(openSocketStarts(), 0);
}

void TstNameResolution::hostToAddressText_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("error");
    QTest::newRow("full name") << "alpha.velt.test"
                               << "10.9.8.7" << 0;
    QTest::newRow("alias") << "alpha"
                           << "10.9.8.7" << 0;
    QTest::newRow("dotted") << "10.1.2.3"
                            << "10.1.2.3" << 0;
    QTest::newRow("dotted, canonical form") << "010.1.2.3"
                                            << "8.1.2.3" << 0;
    QTest::newRow("first of several") << "multi.velt.test"
                                      << "10.0.0.1" << 0;
    QTest::newRow("unknown") << "nosuch.velt.test"
                             << "" << 11001;
    QTest::newRow("not trimmed") << " alpha"
                                 << "" << 11001;
    QTest::newRow("empty") << ""
                           << "" << 11001;
}

void TstNameResolution::hostToAddressText() {
    QFETCH(QString, host);
    QFETCH(QString, expected);
    QFETCH(int, error);
    QCOMPARE(HostToAddressText(host), expected);
    QCOMPARE(lastResolverError(), error);
    QuietRunContext context;
    QCOMPARE(QCoro::waitFor(HostToAddressText(context, host)), expected);
    QCOMPARE(lastResolverError(), error);
    QCOMPARE(context.ticks, 0);
}

void TstNameResolution::allAddressesInOrder() {
    const HostEntry entry = lookupHostByName(QStringLiteral("multi.velt.test"));
    QVERIFY(entry.found());
    QStringList texts;
    for (const QByteArray& a : entry.addresses)
        texts.append(AddressBytesToText(a));
    QCOMPARE(texts, (QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
}

void TstNameResolution::addressesOfEitherFamily_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("error");
    const int prefer = int(AddressChoice::PreferV4);
    const int only4 = int(AddressChoice::V4Only);
    const int only6 = int(AddressChoice::V6Only);
    // The hosts file lists dual.velt.test's IPv6 address first: IPv4 must still come first.
    QTest::newRow("both families, IPv4 first")
        << "dual.velt.test" << prefer << QStringList{"10.5.5.5", "2001:db8::5"} << 0;
    QTest::newRow("both families, -4") << "dual.velt.test" << only4 << QStringList{"10.5.5.5"} << 0;
    QTest::newRow("both families, -6") << "dual.velt.test" << only6 << QStringList{"2001:db8::5"} << 0;
    QTest::newRow("IPv6 only") << "six.velt.test" << prefer << QStringList{"2001:db8::7"} << 0;
    QTest::newRow("IPv6 only, -6") << "six.velt.test" << only6 << QStringList{"2001:db8::7"} << 0;
    QTest::newRow("IPv4 name, unchanged")
        << "multi.velt.test" << prefer << QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3"} << 0;
    QTest::newRow("IPv4 literal") << "10.1.2.3" << prefer << QStringList{"10.1.2.3"} << 0;
    QTest::newRow("IPv6 literal in brackets") << "[2001:DB8:0::1]" << prefer << QStringList{"2001:db8::1"} << 0;
    QTest::newRow("link-local with zone") << "fe80::1%lo" << prefer << QStringList{"fe80::1%lo"} << 0;
    QTest::newRow("IPv6 literal, -4") << "::1" << only4 << QStringList{} << 11004;
    QTest::newRow("IPv4 literal, -6") << "10.1.2.3" << only6 << QStringList{} << 11004;
    QTest::newRow("unknown") << "nosuch.velt.test" << prefer << QStringList{} << 11001;
    QTest::newRow("empty") << "" << prefer << QStringList{} << 11001;
}

void TstNameResolution::addressesOfEitherFamily() {
    QFETCH(QString, host);
    QFETCH(int, choice);
    QFETCH(QStringList, expected);
    QFETCH(int, error);
    auto texts = [](const HostAddresses& found) {
        QStringList list;
        for (const IpAddress& address : found.addresses)
            list.append(address.text());
        return list;
    };
    const HostAddresses found = HostAddressesOf(host, AddressChoice(choice));
    QCOMPARE(texts(found), expected);
    QCOMPARE(found.error, error);
    QCOMPARE(lastResolverError(), error);
    QuietRunContext context;
    const HostAddresses awaited = QCoro::waitFor(HostAddressesOf(context, host, AddressChoice(choice)));
    QCOMPARE(texts(awaited), expected);
    QCOMPARE(lastResolverError(), error);
    QCOMPARE(context.ticks, 0);
}

void TstNameResolution::reverseNameOfIpv6() {
    QCOMPARE(AddressToHostNameQuiet(*IpAddress::parse(QStringLiteral("2001:db8::7"))), QStringLiteral("six.velt.test"));
    QCOMPARE(AddressToHostNameQuiet(*IpAddress::parse(QStringLiteral("2001:db8::99"))), NotFoundText);
    QuietRunContext context;
    QCOMPARE(QCoro::waitFor(AddressToHostNameQuiet(context, *IpAddress::parse(QStringLiteral("2001:db8::7")))),
             QStringLiteral("six.velt.test"));
    // An IPv4 address takes the IPv4 form's way, steps included.
    QCOMPARE(QCoro::waitFor(AddressToHostNameQuiet(context, *IpAddress::parse(QStringLiteral("10.9.8.7")))),
             QStringLiteral("alpha.velt.test"));
}

void TstNameResolution::addressToHostName_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("ticks");
    QTest::newRow("known") << "10.9.8.7"
                           << "alpha.velt.test"
                           << "" << 0 << 3;
    QTest::newRow("broadcast text is no address")
        << "255.255.255.255"
        << ""
        << "String Passed Is An Invalid IP." << int(Dialogs::Icon::Error) << 2;
    QTest::newRow("a name is no address") << "alpha.velt.test"
                                          << ""
                                          << "String Passed Is An Invalid IP." << int(Dialogs::Icon::Error) << 2;
    QTest::newRow("no name for it") << "10.1.1.1"
                                    << ""
                                    << "Could Not Resolve Hostname Using The IP Address."
                                    << int(Dialogs::Icon::Information) << 2;
    QTest::newRow("IPv6 literal") << "2001:db8::7"
                                  << "six.velt.test"
                                  << "" << 0 << 3;
    QTest::newRow("IPv6 literal in brackets without a name")
        << "[2001:db8::99]"
        << ""
        << "Could Not Resolve Hostname Using The IP Address." << int(Dialogs::Icon::Information) << 2;
    QTest::newRow("IPv6 with an empty zone is no address")
        << "fe80::1%"
        << ""
        << "String Passed Is An Invalid IP." << int(Dialogs::Icon::Error) << 2;
}

void TstNameResolution::addressToHostName() {
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(int, ticks);
    for (bool awaited : {false, true}) {
        m_shown.shown.clear();
        QuietRunContext context;
        const QString name = awaited ? QCoro::waitFor(AddressToHostName(context, address)) : AddressToHostName(address);
        QCOMPARE(name, expected);
        QCOMPARE(openSocketStarts(), 0);
        if (awaited)
            QCOMPARE(context.ticks, ticks);
        if (message.isEmpty()) {
            QCOMPARE(m_shown.shown.size(), 0);
        } else {
            QCOMPARE(m_shown.shown.size(), 1);
            QCOMPARE(m_shown.shown.at(0).text, message);
            QCOMPARE(m_shown.shown.at(0).title, QStringLiteral("Velt Network Tools"));
            QCOMPARE(int(m_shown.shown.at(0).icon), icon);
        }
    }
}

void TstNameResolution::addressToHostNameQuiet_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("ticks");
    QTest::newRow("known") << "10.9.8.7"
                           << "alpha.velt.test" << 3;
    QTest::newRow("broadcast") << "255.255.255.255"
                               << "Not Found" << 2;
    QTest::newRow("garbage") << "x.y"
                             << "Not Found" << 2;
    QTest::newRow("no name for it") << "10.1.1.1"
                                    << "Not Found" << 3;
    QTest::newRow("IPv6 literal") << "2001:db8::7"
                                  << "six.velt.test" << 3;
    QTest::newRow("IPv6 literal without a name") << "2001:db8::99"
                                                 << "Not Found" << 3;
}

void TstNameResolution::addressToHostNameQuiet() {
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QFETCH(int, ticks);
    QCOMPARE(AddressToHostNameQuiet(address), expected);
    QuietRunContext context;
    QCOMPARE(QCoro::waitFor(AddressToHostNameQuiet(context, address)), expected);
    QCOMPARE(context.ticks, ticks);
    QCOMPARE(m_shown.shown.size(), 0);
}

void TstNameResolution::hostToAddress_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected"); // dotted, "" for -1
    QTest::newRow("dotted") << "10.9.8.7"
                            << "10.9.8.7";
    QTest::newRow("name") << "alpha"
                          << "10.9.8.7";
    QTest::newRow("several") << "multi.velt.test"
                             << "10.0.0.1";
    QTest::newRow("unknown") << "nosuch.velt.test"
                             << "";
    QTest::newRow("broadcast asked as a name") << "255.255.255.255"
                                               << "";
}

void TstNameResolution::hostToAddress() {
    QFETCH(QString, host);
    QFETCH(QString, expected);
    const qint32 want = expected.isEmpty() ? NoAddress : InetAddr(expected);
    QCOMPARE(HostToAddress(host), want);
    QuietRunContext context;
    QCOMPARE(QCoro::waitFor(HostToAddress(context, host)), want);
    QCOMPARE(context.ticks, 1);
}

void TstNameResolution::deadResolverKeepsEventLoopServing() {
    // The responder never answers names with "slow": the resolver waits out its time-out (one
    // second, one attempt here) on a worker thread while this thread's timers keep firing.
    int timerTicks = 0;
    QTimer timer;
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, [&] { ++timerTicks; });
    timer.start();
    QuietRunContext context;
    QElapsedTimer clock;
    clock.start();
    const QString name = QCoro::waitFor(AddressToHostNameQuiet(context, QStringLiteral("10.1.1.1")));
    QCOMPARE(name, QStringLiteral("Not Found"));
    const QString address = QCoro::waitFor(HostToAddressText(context, QStringLiteral("slow.velt.test")));
    QCOMPARE(address, QString());
    QCOMPARE(lastResolverError(), 11002);
    QVERIFY2(clock.elapsed() >= 900, "the responder was expected to stay silent");
    QVERIFY2(timerTicks >= clock.elapsed() / 20 / 3, qPrintable(QString::number(timerTicks)));
}

void TstNameResolution::releaseWithoutStart() {
    EndSockets();
    QCOMPARE(m_shown.shown.size(), 1);
    QCOMPARE(m_shown.shown.at(0).text, QStringLiteral("Windows Sockets Error Occurred In Cleanup."));
    QCOMPARE(int(m_shown.shown.at(0).icon), int(Dialogs::Icon::Information));
    QCOMPARE(m_shown.shown.at(0).title, QStringLiteral("Velt Network Tools"));
}

static const QList<QPair<QString, QByteArray>> overlays{
    {QStringLiteral("/etc/hosts"), QByteArray("127.0.0.1 localhost\n"
                                              "10.9.8.7 alpha.velt.test alpha\n"
                                              "10.0.0.1 multi.velt.test\n"
                                              "10.0.0.2 multi.velt.test\n"
                                              "10.0.0.3 multi.velt.test\n"
                                              "2001:db8::5 dual.velt.test\n"
                                              "10.5.5.5 dual.velt.test\n"
                                              "2001:db8::7 six.velt.test\n")},
    {QStringLiteral("/etc/resolv.conf"), QByteArray("nameserver 127.0.0.1\noptions timeout:1 attempts:1\n")},
    {QStringLiteral("/etc/nsswitch.conf"), QByteArray("hosts: files dns\nservices: files\n")},
    {QStringLiteral("/etc/host.conf"), QByteArray("multi on\n")},
};

VELT_PRIVATE_NETWORK_TEST_MAIN(QCoreApplication, TstNameResolution, overlays)
#include "tst_name_resolution.moc"
