#include "core/quiet_run_context.h"
#include "icmp/echo.h"
#include "icmp/echo_series.h"
#include "icmp/reverse_walk.h"
#include "icmp/trace_route.h"
#include "routed_lab.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QtTest>

using namespace velt;

namespace {

QList<PingRow> ping(QuietRunContext& context, EchoSeries::Request request, int stopAfterRows = 0,
                    int* socketKind = nullptr) {
    EchoSeries series;
    QList<PingRow> rows;
    series.onRow = [&](const PingRow& row) {
        rows.append(row);
        if (stopAfterRows && rows.size() == stopAfterRows)
            context.cancel();
    };
    QCoro::waitFor(series.run(context, request));
    if (socketKind)
        *socketKind = series.reply().socketKind;
    return rows;
}

QList<TraceRow> trace(QuietRunContext& context, TraceRoute& route, const QString& address, int stopAfterRows = 0) {
    QList<TraceRow> rows;
    route.onRow = [&](const TraceRow& row) {
        rows.append(row);
        if (stopAfterRows && rows.size() == stopAfterRows)
            context.cancel();
    };
    QCoro::waitFor(route.run(context, address, QStringLiteral("the target"), QStringLiteral("TR")));
    return rows;
}

} // namespace

// The ping series, the trace and the reverse walk on a quiet run context, against routed hosts.
class IcmpEngines : public QObject {
    Q_OBJECT
private slots:
    void init() { VELT_LAB_SKIP_UNLESS_INSIDE(); }

    void pingSeries_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("ttl");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("bytes");
        QTest::newRow("target answers") << lab::Target << 64 << QStringLiteral("Success") << 5;
        QTest::newRow("ttl 1 expires at router 1") << lab::Target << 1 << QStringLiteral("Ttl Expired Transit") << 0;
        QTest::newRow("unrouted") << lab::Unrouted << 255 << QStringLiteral("Network Unreachable") << 0;
        QTest::newRow("echo dropped") << lab::Dropper << 255 << QStringLiteral("Request Timed Out") << 0;
        QTest::newRow("no address") << QString() << 255 << QStringLiteral("Bad Ip Format") << 0;
        QTest::newRow("IPv6 target answers") << lab::Target6 << 64 << QStringLiteral("Success") << 5;
        QTest::newRow("IPv6 hop limit 1 expires at router 1")
            << lab::Target6 << 1 << QStringLiteral("Ttl Expired Transit") << 0;
        QTest::newRow("IPv6 no route") << lab::Unrouted6 << 255 << QStringLiteral("Network Unreachable") << 0;
        QTest::newRow("IPv6 prohibited") << lab::Prohibited6 << 255 << QStringLiteral("Host Unreachable") << 0;
        QTest::newRow("IPv6 echo dropped") << lab::Dropper6 << 255 << QStringLiteral("Request Timed Out") << 0;
    }
    void pingSeries() {
        QFETCH(QString, address);
        QFETCH(int, ttl);
        QFETCH(QString, status);
        QFETCH(int, bytes);
        QuietRunContext context;
        int socketKind = -1;
        const auto rows =
            ping(context, {address, lab::TargetName, 3, QStringLiteral("  hello  "), ttl, QStringLiteral("0")}, 0,
                 &socketKind);
        QCOMPARE(rows.size(), 3);
        for (const PingRow& row : rows) {
            QCOMPARE(row.address, address);
            QCOMPARE(row.statusText, status);
            QCOMPARE(row.bytes, bytes);
            if (!address.isEmpty())
                QCOMPARE(row.ttl, ttl);
        }
        QCOMPARE(context.statuses, QStringList({QStringLiteral("Pinging target.example (Attempt 1)"),
                                                QStringLiteral("Pinging target.example (Attempt 2)"),
                                                QStringLiteral("Pinging target.example (Attempt 3)")}));
        if (!address.isEmpty())
            QCOMPARE(IcmpSocket::Kind(socketKind),
                     lab::socketKind() == QLatin1String("raw") ? IcmpSocket::Kind::Raw : IcmpSocket::Kind::Datagram);
    }

    void endlessSeriesStaysAtAttemptOne() {
        QuietRunContext context;
        const auto rows =
            ping(context, {lab::Target, QStringLiteral("t"), EchoSeries::Endless, QStringLiteral("PING"), 255, {}}, 4);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(context.statuses.size(), 4);
        for (const QString& status : context.statuses)
            QCOMPARE(status, QStringLiteral("Pinging t (Attempt 1)"));
    }

    void stopDuringPauseEndsAfterIt() {
        QuietRunContext context;
        QElapsedTimer clock;
        clock.start();
        const auto rows = ping(
            context, {lab::Target, QStringLiteral("t"), 5, QStringLiteral("PING"), 255, QStringLiteral(" 0.6 ")}, 1);
        QCOMPARE(rows.size(), 1);
        QVERIFY2(clock.elapsed() >= 600, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(context.statuses.last(), QStringLiteral("Delaying For 0.6 Seconds..."));
    }

    void traceReachesTarget_data() {
        QTest::addColumn<bool>("resolve");
        QTest::addColumn<QString>("router2Name");
        QTest::addColumn<QString>("targetName");
        QTest::newRow("names off") << false << QStringLiteral("Hostname Not Resolved")
                                   << QStringLiteral("Hostname Not Resolved");
        QTest::newRow("names on") << true << lab::Router2Name << lab::TargetName;
    }
    void traceReachesTarget() {
        QFETCH(bool, resolve);
        QFETCH(QString, router2Name);
        QFETCH(QString, targetName);
        QuietRunContext context;
        TraceRoute route;
        route.resolveHosts = resolve;
        const auto rows = trace(context, route, lab::Target);
        // The first request already carries time-to-live 2: router 1 is never listed.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].step, QStringLiteral("01"));
        QCOMPARE(rows[0].address, lab::Router2);
        QCOMPARE(rows[0].hostname, router2Name);
        QCOMPARE(rows[0].status, 11013);
        QCOMPARE(rows[1].step, QStringLiteral("02"));
        QCOMPARE(rows[1].address, lab::Target);
        QCOMPARE(rows[1].hostname, targetName);
        QVERIFY(route.reachedTarget());
        QCOMPARE(context.statuses.first(), QStringLiteral("Tracing Route To the target"));
    }

    void silentRouterIsNotTheHopBefore() {
        QVERIFY(lab::runIn(QStringLiteral("r2"), {QStringLiteral("nft"),
                                                  QStringLiteral("add table ip quiet; add chain ip quiet out { type "
                                                                 "filter hook output priority 0 ; }; add rule ip quiet "
                                                                 "out icmp type time-exceeded drop")}));
        QuietRunContext context;
        TraceRoute route;
        route.firstTtl = 1; // router 1 answers first, so a stale record would show it again
        const auto rows = trace(context, route, lab::Target);
        lab::runIn(QStringLiteral("r2"), {QStringLiteral("nft"), QStringLiteral("delete table ip quiet")});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].address, lab::Router1);
        QCOMPARE(rows[1].address, QStringLiteral("*"));
        QCOMPARE(rows[1].ms, QStringLiteral("*"));
        QCOMPARE(rows[1].hostname, QStringLiteral("Request Timed Out"));
        QCOMPARE(rows[1].icon, 0);
        QCOMPARE(rows[2].address, lab::Target);
    }

    // Over IPv6 router2 never reports an expired hop limit: its row is a silent one between
    // router1's and the target's, with the names of the hosts file.
    void traceOverIpv6_data() {
        QTest::addColumn<bool>("resolve");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("names off") << false
                                   << QStringList{TraceRoute::NotResolvedText, QStringLiteral("Request Timed Out"),
                                                  TraceRoute::NotResolvedText};
        QTest::newRow("names on") << true
                                  << QStringList{lab::Router1Name, QStringLiteral("Request Timed Out"),
                                                 lab::Target6Name};
    }
    void traceOverIpv6() {
        QFETCH(bool, resolve);
        QFETCH(QStringList, names);
        QuietRunContext context;
        TraceRoute route;
        route.firstTtl = 1;
        route.timeoutMs = 600;
        route.resolveHosts = resolve;
        const auto rows = trace(context, route, QStringLiteral("2001:DB8:3:0::2"));
        QCOMPARE(rows.size(), 3);
        QStringList addresses;
        QStringList hostnames;
        for (const TraceRow& row : rows) {
            addresses << row.address;
            hostnames << row.hostname;
        }
        QCOMPARE(addresses, (QStringList{lab::Router1v6, QStringLiteral("*"), lab::Target6}));
        QCOMPARE(hostnames, names);
        QCOMPARE(rows[0].status, 11013);
        QCOMPARE(rows[1].status, 11010);
        QVERIFY(route.reachedTarget());
    }

    void stopDuringTrace() {
        QuietRunContext context;
        TraceRoute route;
        route.timeoutMs = 300;
        const auto rows = trace(context, route, lab::Dropper, 3);
        QCOMPARE(rows.size(), 3);
        QVERIFY(!route.reachedTarget());
    }

    void traceOfNoAddressSendsNothing() {
        QuietRunContext context;
        TraceRoute route;
        QCOMPARE(QCoro::waitFor(route.run(context, QString(), QString(), QStringLiteral("TR"))), -1);
        QCOMPARE(context.statuses, QStringList{QStringLiteral("Tracing Route To ")});
        QCOMPARE(context.ticks, 0);
    }

    void hundredthHop() {
        QuietRunContext context;
        TraceRoute route;
        route.timeoutMs = 1;
        route.lastTtl = 101; // hops 2..101 to a target that never answers
        const auto rows = trace(context, route, lab::Dropper);
        QCOMPARE(rows.size(), 100);
        QCOMPARE(rows[98].step, QStringLiteral("99"));
        QCOMPARE(rows[99].step, QStringLiteral("100"));
    }

    void reverseWalk() {
        QuietRunContext context;
        ReverseWalk walk;
        QStringList added;
        QStringList named;
        walk.onAddress = [&](const QString& address) {
            added << address;
        };
        walk.onName = [&](const QString& address, const QString& name) {
            named << address + QLatin1Char('=') + name;
        };
        QCoro::waitFor(walk.run(context, QStringLiteral("203.0.113"), 2, 4));
        QCOMPARE(added, QStringList({QStringLiteral("203.0.113.2"), QStringLiteral("203.0.113.3"),
                                     QStringLiteral("203.0.113.4")}));
        QCOMPARE(named,
                 QStringList({QStringLiteral("203.0.113.2=target.example"),
                              QStringLiteral("203.0.113.3=dropper.example"), QStringLiteral("203.0.113.4=Not Found")}));
        QVERIFY(context.statuses.contains(QStringLiteral("Scanning IP Address: 203.0.113.4")));
    }

    void stopDuringWalk() {
        QuietRunContext context;
        ReverseWalk walk;
        int rows = 0;
        walk.onAddress = [&](const QString&) {
            ++rows;
        };
        walk.onName = [&](const QString&, const QString&) {
            context.cancel();
        };
        QCoro::waitFor(walk.run(context, QStringLiteral("203.0.113"), 2, 200));
        QCOMPARE(rows, 1);
        QCOMPARE(context.statuses.last(), QStringLiteral("Cancelling Scan..."));
    }
};

static int runTests(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    IcmpEngines test;
    return QTest::qExec(&test, argc, argv);
}

int main(int argc, char** argv) {
    return lab::labMain(argc, argv, {QStringLiteral("pingSeries"), QStringLiteral("traceReachesTarget")}, runTests);
}

#include "tst_icmp_engines.moc"
