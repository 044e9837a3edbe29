#include "icmp/path_statistics.h"

#include <QTest>

using velt::PathHop;
using velt::PathProbe;
using velt::PathStatistics;

// The figures of a path trace, hop by hop, in mtr's arithmetic: loss over the probes sent, the
// round trips of the answers, the sample standard deviation, and where the listed path ends.
class TestPathStatistics : public QObject {
    Q_OBJECT

    // "a@1.5" an answer from a after 1.5 ms, "a@1.5!" the same marking the end of the path, "*"
    // silence; one text per time-to-live from 1, blank-separated.
    static QList<PathProbe> cycle(const QString& text) {
        QList<PathProbe> probes;
        const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
        for (int i = 0; i < parts.size(); ++i) {
            PathProbe probe;
            probe.ttl = i + 1;
            QString part = parts.at(i);
            if (part != QLatin1String("*")) {
                probe.final = part.endsWith(u'!');
                if (probe.final)
                    part.chop(1);
                probe.answered = true;
                probe.address = part.section(u'@', 0, 0);
                probe.micros = qint64(part.section(u'@', 1).toDouble() * 1000);
            }
            probes.append(probe);
        }
        return probes;
    }

    // One hop as text: "ttl addresses sent/received last avg best worst stdev".
    static QString summary(const PathHop& hop) {
        return QStringLiteral("%1 %2 %3/%4 %5 %6 %7 %8 %9")
            .arg(hop.ttl)
            .arg(hop.addresses.isEmpty() ? QStringLiteral("-") : hop.addresses.join(u','))
            .arg(hop.sent)
            .arg(hop.received)
            .arg(hop.lastMs ? QString::number(*hop.lastMs, 'f', 3) : QStringLiteral("-"))
            .arg(hop.avgMs, 0, 'f', 3)
            .arg(hop.bestMs, 0, 'f', 3)
            .arg(hop.worstMs, 0, 'f', 3)
            .arg(hop.stdevMs, 0, 'f', 3);
    }

private slots:
    void hops_data() {
        QTest::addColumn<QStringList>("cycles");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("steady path") << QStringList{"r@1 t@2!", "r@3 t@4!"}
                                     << QStringList{"1 r 2/2 3.000 2.000 1.000 3.000 1.414",
                                                    "2 t 2/2 4.000 3.000 2.000 4.000 1.414"};
        // The first cycle tries every time-to-live; the target's answers past its own hop are no hops.
        QTest::newRow("beyond the target")
            << QStringList{"r@1 t@2! t@2! t@2!"}
            << QStringList{"1 r 1/1 1.000 1.000 1.000 1.000 0.000", "2 t 1/1 2.000 2.000 2.000 2.000 0.000"};
        QTest::newRow("loss at the target")
            << QStringList{"r@1 t@2!", "r@1 *", "r@1 *", "r@1 t@6!"}
            << QStringList{"1 r 4/4 1.000 1.000 1.000 1.000 0.000", "2 t 4/2 6.000 4.000 2.000 6.000 2.828"};
        // The last answer is the latest that came, also when a later probe was lost.
        QTest::newRow("last after a loss")
            << QStringList{"t@2!", "*"} << QStringList{"1 t 2/1 2.000 2.000 2.000 2.000 0.000"};
        QTest::newRow("several addresses")
            << QStringList{"a@1 t@5!", "b@3 t@5!", "a@2 t@5!"}
            << QStringList{"1 a,b 3/3 2.000 2.000 1.000 3.000 1.000", "2 t 3/3 5.000 5.000 5.000 5.000 0.000"};
        QTest::newRow("silent middle hop")
            << QStringList{"r@1 * t@3!"}
            << QStringList{"1 r 1/1 1.000 1.000 1.000 1.000 0.000", "2 - 1/0 - 0.000 0.000 0.000 0.000",
                           "3 t 1/1 3.000 3.000 3.000 3.000 0.000"};
        // Never reached: the silence after the farthest answer shows as one hop, not up to the last.
        QTest::newRow("target silent") << QStringList{"r@1 s@2 * * *"}
                                       << QStringList{"1 r 1/1 1.000 1.000 1.000 1.000 0.000",
                                                      "2 s 1/1 2.000 2.000 2.000 2.000 0.000",
                                                      "3 - 1/0 - 0.000 0.000 0.000 0.000"};
        QTest::newRow("nothing answers") << QStringList{"* * *"} << QStringList{"1 - 1/0 - 0.000 0.000 0.000 0.000"};
        QTest::newRow("no cycle") << QStringList{} << QStringList{};
    }
    void hops() {
        QFETCH(QStringList, cycles);
        QFETCH(QStringList, expected);
        PathStatistics statistics;
        for (const QString& text : cycles)
            statistics.addCycle(cycle(text));
        QStringList shown;
        for (const PathHop& hop : statistics.hops())
            shown.append(summary(hop));
        QCOMPARE(shown, expected);
        QCOMPARE(statistics.cycles(), cycles.size());
    }

    void lossPercent_data() {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("received");
        QTest::addColumn<double>("loss");
        QTest::newRow("none lost") << 10 << 10 << 0.0;
        QTest::newRow("three of ten") << 10 << 7 << 30.0;
        QTest::newRow("all lost") << 4 << 0 << 100.0;
        QTest::newRow("nothing sent") << 0 << 0 << 0.0;
    }
    void lossPercent() {
        QFETCH(int, sent);
        QFETCH(int, received);
        QFETCH(double, loss);
        PathHop hop;
        hop.sent = sent;
        hop.received = received;
        QCOMPARE(hop.lossPercent(), loss);
    }
};

QTEST_APPLESS_MAIN(TestPathStatistics)
#include "tst_path_statistics.moc"
