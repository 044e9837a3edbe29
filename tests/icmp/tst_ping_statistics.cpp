#include "icmp/echo.h"
#include "icmp/timed_pings.h"

#include <QTest>

// The closing lines of a ping run, in iputils' words and arithmetic.
class TestPingStatistics : public QObject {
    Q_OBJECT

    static velt::TimedPing reply(double ms) {
        velt::TimedPing ping;
        ping.status = velt::EchoStatus::Success;
        ping.reply.roundTripMicros = qint64(ms * 1000);
        return ping;
    }
    static velt::TimedPing lost() {
        velt::TimedPing ping;
        ping.status = velt::EchoStatus::TimedOut;
        return ping;
    }
    static velt::TimedPing icmpError() {
        velt::TimedPing ping;
        ping.status = 11013;
        ping.reply.icmpType = 11;
        return ping;
    }

private slots:
    void lines_data() {
        QTest::addColumn<QList<velt::TimedPing>>("pings");
        QTest::addColumn<int>("transmitted");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all answered") << QList<velt::TimedPing>{reply(1), reply(2), reply(3)} << 3
                                      << QStringList{"3 packets transmitted, 3 received, 0% packet loss, time 7ms",
                                                     "rtt min/avg/max/mdev = 1.000/2.000/3.000/0.816 ms"};
        QTest::newRow("a third lost") << QList<velt::TimedPing>{reply(0.5), lost(), reply(0.5)} << 3
                                      << QStringList{
                                             "3 packets transmitted, 2 received, 33.3333% packet loss, time 7ms",
                                             "rtt min/avg/max/mdev = 0.500/0.500/0.500/0.000 ms"};
        QTest::newRow("errors, no reply") << QList<velt::TimedPing>{icmpError(), icmpError()} << 2
                                          << QStringList{"2 packets transmitted, 0 received, +2 errors, 100% packet "
                                                         "loss, time 7ms"};
        QTest::newRow("still in flight") << QList<velt::TimedPing>{reply(10)} << 2
                                         << QStringList{"2 packets transmitted, 1 received, 50% packet loss, time 7ms",
                                                        "rtt min/avg/max/mdev = 10.000/10.000/10.000/0.000 ms"};
        QTest::newRow("nothing sent") << QList<velt::TimedPing>{} << 0
                                      << QStringList{"0 packets transmitted, 0 received, 0% packet loss, time 7ms"};
    }
    void lines() {
        QFETCH(QList<velt::TimedPing>, pings);
        QFETCH(int, transmitted);
        QFETCH(QStringList, expected);
        velt::PingStatistics statistics;
        for (const velt::TimedPing& ping : pings)
            statistics.add(ping);
        statistics.transmitted = transmitted;
        statistics.elapsedMs = 7;
        QCOMPARE(statistics.lines(), expected);
    }
};

QTEST_APPLESS_MAIN(TestPingStatistics)
#include "tst_ping_statistics.moc"
