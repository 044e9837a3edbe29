#include "core/text_services.h"
#include "icmp/echo.h"
#include "routed_lab.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace velt;

namespace {

// Answers each echo request to the target 200 ms late, from a raw socket (the kernel's own answers
// are off meanwhile).
const char* SlowResponder = R"(
import socket, struct, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP)
print("ready", flush=True)
def checksum(b):
    if len(b) % 2: b += b"\0"
    total = sum(struct.unpack("!%dH" % (len(b) // 2), b))
    total = (total >> 16) + (total & 0xffff)
    total += total >> 16
    return ~total & 0xffff
while True:
    data, (source, _) = s.recvfrom(65535)
    icmp = bytearray(data[(data[0] & 15) * 4:])
    if icmp[0] != 8:
        continue
    time.sleep(0.2)
    icmp[0] = 0
    icmp[2:4] = b"\0\0"
    icmp[2:4] = struct.pack("!H", checksum(bytes(icmp)))
    s.sendto(bytes(icmp), (source, 0))
)";

} // namespace

namespace {

QString addressText(const EchoReply& reply) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(reply.Address[0])
        .arg(reply.Address[1])
        .arg(reply.Address[2])
        .arg(reply.Address[3]);
}

int echo(const QString& address, const QString& payload, EchoReply& reply, int ttl, int timeoutMs = 500) {
    return QCoro::waitFor(SendEcho(address, payload, reply, ttl, timeoutMs));
}

} // namespace

// One echo request at a time against real routers and a real target in namespaces.
class EchoRouted : public QObject {
    Q_OBJECT
private slots:
    void init() { VELT_LAB_SKIP_UNLESS_INSIDE(); }

    void answeredByTarget_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("ttl");
        QTest::newRow("default text") << lab::Target << QStringLiteral("PING") << 255;
        QTest::newRow("empty payload") << lab::Target << QString() << 64;
        QTest::newRow("long payload") << lab::Target << QString(1400, QLatin1Char('x')) << 3;
        QTest::newRow("latin-1 text") << lab::Target << QStringLiteral("caf\u00e9") << 128;
        QTest::newRow("IPv6 default text") << lab::Target6 << QStringLiteral("PING") << 255;
        QTest::newRow("IPv6 empty payload") << lab::Target6 << QString() << 64;
        QTest::newRow("IPv6 payload beyond the link MTU") << lab::Target6 << QString(3000, QLatin1Char('x')) << 3;
        QTest::newRow("IPv6 in brackets") << QStringLiteral("[2001:db8:3::2]") << QStringLiteral("PING") << 128;
        QTest::newRow("IPv6 written long") << QStringLiteral(" 2001:0DB8:3:0:0:0:0:2 ") << QStringLiteral("PING") << 64;
    }
    void answeredByTarget() {
        QFETCH(QString, destination);
        QFETCH(QString, payload);
        QFETCH(int, ttl);
        EchoReply reply;
        QCOMPARE(echo(destination, payload, reply, ttl), 0);
        QCOMPARE(reply.Status, 0);
        const bool ipv6 = destination.contains(QLatin1Char(':'));
        QCOMPARE(reply.addressText(), ipv6 ? lab::Target6 : lab::Target);
        QCOMPARE(addressText(reply), ipv6 ? QStringLiteral("0.0.0.0") : lab::Target);
        QVERIFY(velt::answeredByTarget(reply, destination));
        QCOMPARE(reply.replyTtl, 62); // the target's 64, less the two routers
        QCOMPARE(reply.DataSize, payload.size());
        QVERIFY(reply.RoundTripTime >= 0 && reply.RoundTripTime < 500);
        QCOMPARE(int(reply.Options.Ttl), ttl);
        QCOMPARE(IcmpSocket::Kind(reply.socketKind),
                 lab::socketKind() == QLatin1String("raw") ? IcmpSocket::Kind::Raw : IcmpSocket::Kind::Datagram);
        QVERIFY(reply.openFailure.isEmpty());
    }

    void answeredByRouter_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("ttl");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("from");
        QTest::newRow("ttl 1 expires at router 1") << lab::Target << 1 << 11013 << lab::Router1;
        QTest::newRow("ttl 2 expires at router 2") << lab::Target << 2 << 11013 << lab::Router2;
        QTest::newRow("unrouted at router 1") << lab::Unrouted << 64 << 11002 << lab::Router1;
        QTest::newRow("IPv6 hop limit 1 expires at router 1") << lab::Target6 << 1 << 11013 << lab::Router1v6;
        QTest::newRow("IPv6 no route at router 1") << lab::Unrouted6 << 64 << 11002 << lab::Router1v6;
        QTest::newRow("IPv6 prohibited at router 1") << lab::Prohibited6 << 64 << 11003 << lab::Router1v6;
        QTest::newRow("IPv6 hop limit 2 expires at the silent router 2")
            << lab::Target6 << 2 << 11010 << QStringLiteral("::");
    }
    void answeredByRouter() {
        QFETCH(QString, destination);
        QFETCH(int, ttl);
        QFETCH(int, status);
        QFETCH(QString, from);
        EchoReply reply;
        QCOMPARE(echo(destination, QStringLiteral("PING"), reply, ttl), status);
        QCOMPARE(reply.Status, status);
        QCOMPARE(reply.addressText(), from);
        QCOMPARE(reply.DataSize, 0);
        if (!reply.ipv6)
            QCOMPARE(addressText(reply), from);
    }

    void unansweredTimesOut() {
        EchoReply reply;
        QCOMPARE(echo(lab::Target, QStringLiteral("PING"), reply, 1), 11013); // leaves a router in the record
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(echo(lab::Dropper, QStringLiteral("PING"), reply, 255), 11010);
        QVERIFY2(clock.elapsed() >= 500 && clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        // Nothing answered: the record must not keep the router of the request before.
        QCOMPARE(addressText(reply), QStringLiteral("0.0.0.0"));
        QCOMPARE(reply.Status, 11010);
        QCOMPARE(ProperCase(EchoStatusText(reply.Status)), QStringLiteral("Request Timed Out"));
    }

    void callerTimeoutHolds() {
        EchoReply reply;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(echo(lab::Dropper, QStringLiteral("TR"), reply, 255, 1200), 11010);
        QVERIFY2(clock.elapsed() >= 1200 && clock.elapsed() < 2200, qPrintable(QString::number(clock.elapsed())));
    }

    void otherTrafficIsNotOurs_data() {
        QTest::addColumn<QString>("answering");
        QTest::addColumn<QString>("dropping");
        QTest::newRow("IPv4") << lab::Target << lab::Dropper;
        QTest::newRow("IPv6") << lab::Target6 << lab::Dropper6;
    }
    void otherTrafficIsNotOurs() {
        QFETCH(QString, answering);
        QFETCH(QString, dropping);
        // Another program's pings to the target succeed while ours is dropped: none of their
        // replies may be taken for the answer to our request.
        QProcess other;
        other.start(QStringLiteral("ping"), {QStringLiteral("-c"), QStringLiteral("4"), QStringLiteral("-i"),
                                             QStringLiteral("0.1"), answering});
        QVERIFY(other.waitForStarted());
        EchoReply reply;
        QCOMPARE(echo(dropping, QStringLiteral("PING"), reply, 255), 11010);
        QVERIFY(other.state() == QProcess::NotRunning || other.waitForFinished(5000));
        QCOMPARE(other.exitCode(), 0);
    }

    void windowStaysLiveWhileWaiting() {
        // The event loop keeps serving while a request waits out its timeout.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [&] {
            longest = qMax(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        timer.start();
        EchoReply reply;
        QCOMPARE(echo(lab::Dropper, QStringLiteral("PING"), reply, 255), 11010);
        QVERIFY2(longest < 100, qPrintable(QString::number(longest)));
        QVERIFY(last > 400);
    }

    void severalInFlight() {
        EchoReply toTarget;
        EchoReply toDropper;
        EchoReply expired;
        auto a = SendEcho(lab::Dropper, QStringLiteral("A"), toDropper, 255);
        auto b = SendEcho(lab::Target, QStringLiteral("BB"), toTarget, 255);
        auto c = SendEcho(lab::Target, QStringLiteral("CCC"), expired, 1);
        QCOMPARE(QCoro::waitFor(std::move(b)), 0);
        QCOMPARE(QCoro::waitFor(std::move(c)), 11013);
        QCOMPARE(QCoro::waitFor(std::move(a)), 11010);
        QCOMPARE(toTarget.DataSize, 2);
        QCOMPARE(addressText(expired), lab::Router1);
        // Each request keeps the time-to-live it went out with, whatever the others used.
        QCOMPARE(int(toDropper.Options.Ttl), 255);
        QCOMPARE(int(toTarget.Options.Ttl), 255);
        QCOMPARE(int(expired.Options.Ttl), 1);
    }

    // The round trip is the network's, not the program's: an answer that waits while the event loop
    // is busy elsewhere is timed from the kernel's note of its arrival, as iputils times it. The
    // target's kernel stays silent here; a responder of the test's own answers 200 ms late.
    void roundTripLeavesOutALateRead() {
        QVERIFY(lab::runIn(QStringLiteral("t"), {"sysctl", "-qw", "net.ipv4.icmp_echo_ignore_all=1"}));
        QProcess responder;
        responder.start(QStringLiteral("ip"), {"netns", "exec", qEnvironmentVariable("VNTI_LAB") + "-t", "python3",
                                               "-c", QString::fromLatin1(SlowResponder)});
        QVERIFY(responder.waitForReadyRead(5000));
        EchoReply reply;
        QElapsedTimer clock;
        clock.start();
        auto request = SendEcho(lab::Target, QStringLiteral("PING"), reply, 255, 3000); // sent by now
        QThread::msleep(600); // the event loop is busy; the answer arrives and waits
        const int status = QCoro::waitFor(std::move(request));
        responder.kill();
        responder.waitForFinished();
        QVERIFY(lab::runIn(QStringLiteral("t"), {"sysctl", "-qw", "net.ipv4.icmp_echo_ignore_all=0"}));
        QCOMPARE(status, 0);
        QVERIFY(clock.elapsed() >= 600);
        QVERIFY2(reply.roundTripMicros >= 200000 && reply.roundTripMicros < 500000,
                 qPrintable(QString::number(reply.roundTripMicros)));
        QCOMPARE(reply.RoundTripTime, int(reply.roundTripMicros / 1000));
    }

    void optionsKeepTheRequestsTtl() {
        EchoReply first;
        EchoReply second;
        echo(lab::Target, QStringLiteral("PING"), first, 5);
        echo(lab::Target, QStringLiteral("PING"), second, 200);
        QCOMPARE(int(first.Options.Ttl), 5);
        QCOMPARE(int(second.Options.Ttl), 200);
    }

    void refusedWithoutSending_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("ttl");
        QTest::addColumn<int>("status");
        QTest::newRow("octet above 255") << QStringLiteral("203.0.113.256") << 64 << -1;
        QTest::newRow("host name") << lab::TargetName << 64 << -1;
        QTest::newRow("empty") << QString() << 64 << -1;
        QTest::newRow("all ones") << QStringLiteral("255.255.255.255") << 64 << -1;
        QTest::newRow("trailing letters") << QStringLiteral("203.0.113.2x") << 64 << -1;
        QTest::newRow("ttl 0") << lab::Target << 0 << 11007;
        QTest::newRow("ttl 256") << lab::Target << 256 << 11007;
        QTest::newRow("IPv4 with a zone") << QStringLiteral("203.0.113.2%v0") << 64 << -1;
        QTest::newRow("IPv6 with a letter beyond f") << QStringLiteral("2001:db8::g") << 64 << -1;
        QTest::newRow("IPv6 hop limit 0") << lab::Target6 << 0 << 11007;
        QTest::newRow("IPv6 zone of no interface here") << QStringLiteral("fe80::1%nosuch0") << 64 << 11018;
    }
    void refusedWithoutSending() {
        QFETCH(QString, destination);
        QFETCH(int, ttl);
        QFETCH(int, status);
        EchoReply reply;
        reply.Status = 4711;
        reply.Options.Ttl = 77;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(echo(destination, QStringLiteral("PING"), reply, ttl), status);
        QVERIFY(clock.elapsed() < 100);
        if (status == -1) {
            QCOMPARE(reply.Status, 4711); // nothing sent, nothing written
            QCOMPARE(int(reply.Options.Ttl), 77);
        }
    }

    void payloadTooLongIsRefused() {
        EchoReply reply;
        QCOMPARE(echo(lab::Target, QString(MaxEchoPayload + 1, QLatin1Char('x')), reply, 64), 11009);
        QCOMPARE(echo(lab::Target, QString(MaxEchoPayload - 28, QLatin1Char('x')), reply, 64), 0);
        QCOMPARE(echo(lab::Target6, QString(MaxEcho6Payload + 1, QLatin1Char('x')), reply, 64), 11009);
        QCOMPARE(echo(lab::Target6, QString(MaxEcho6Payload, QLatin1Char('x')), reply, 64), 0);
        QCOMPARE(reply.DataSize, MaxEcho6Payload);
    }
};

static int runTests(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EchoRouted test;
    return QTest::qExec(&test, argc, argv);
}

int main(int argc, char** argv) {
    return lab::labMain(argc, argv,
                        {QStringLiteral("answeredByTarget"), QStringLiteral("answeredByRouter"),
                         QStringLiteral("otherTrafficIsNotOurs"), QStringLiteral("roundTripLeavesOutALateRead")},
                        runTests);
}

#include "tst_echo_routed.moc"
