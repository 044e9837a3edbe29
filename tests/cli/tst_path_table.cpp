#include "cli/path_table.h"

#include <QTest>

using velt::PathHop;
using velt::PathTable;

// The lines and rows of traceroute's path statistics: mtr's report columns, milliseconds with
// three decimals below 10 ms, a hop's further addresses below it, typed values for scripts.
class TestPathTable : public QObject {
    Q_OBJECT

    static PathHop hop(int ttl, const QStringList& addresses, int sent, int received, double last = 0, double avg = 0,
                       double best = 0, double worst = 0, double stdev = 0) {
        PathHop h;
        h.ttl = ttl;
        h.addresses = addresses;
        h.sent = sent;
        h.received = received;
        if (received > 0)
            h.lastMs = last;
        h.avgMs = avg;
        h.bestMs = best;
        h.worstMs = worst;
        h.stdevMs = stdev;
        return h;
    }

    const QList<PathHop> path{hop(1, {"192.0.2.1"}, 10, 10, 0.061, 0.0725, 0.05, 0.11, 0.017), hop(2, {}, 10, 0),
                              hop(3, {"203.0.113.2", "203.0.113.9"}, 10, 7, 12.345, 9.9996, 1.5, 120.04, 33.333)};
    const QHash<QString, QString> names{{"192.0.2.1", "router1.example"}, {"203.0.113.2", "target.example"}};

private slots:
    void milliseconds_data() {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << 0.0614 << "0.061";
        QTest::newRow("just below ten") << 9.9994 << "9.999";
        QTest::newRow("ten") << 10.0 << "10.0";
        QTest::newRow("long") << 1234.56 << "1234.6";
        QTest::newRow("zero") << 0.0 << "0.000";
    }
    void milliseconds() {
        QFETCH(double, ms);
        QFETCH(QString, text);
        QCOMPARE(PathTable::milliseconds(ms), text);
    }

    void textLines_data() {
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("names") << false
                               << QStringList{
                                      "     Host                            Loss%  Sent    Last     Avg    Best   "
                                      "Worst   StDev",
                                      "  1. router1.example (192.0.2.1)      0.0%    10   0.061   0.072   0.050   "
                                      "0.110   0.017",
                                      "  2. ???                            100.0%    10",
                                      "  3. target.example (203.0.113.2)    30.0%    10    12.3  10.000   1.500   "
                                      "120.0    33.3",
                                      "     |-- 203.0.113.9"};
        QTest::newRow("numeric") << true
                                 << QStringList{
                                        "     Host                            Loss%  Sent    Last     Avg    Best   "
                                        "Worst   StDev",
                                        "  1. 192.0.2.1                        0.0%    10   0.061   0.072   0.050   "
                                        "0.110   0.017",
                                        "  2. ???                            100.0%    10",
                                        "  3. 203.0.113.2                     30.0%    10    12.3  10.000   1.500   "
                                        "120.0    33.3",
                                        "     |-- 203.0.113.9"};
    }
    void textLines() {
        QFETCH(bool, numeric);
        QFETCH(QStringList, expected);
        const PathTable table(names, numeric);
        QCOMPARE(table.textLines(path), expected);
        // Through a pipe --watch prints the rows alone.
        QCOMPARE(table.rowLines(path), expected.mid(1));
    }

    void typedRows() {
        const PathTable table(names, false);
        // Times to the microsecond the probes measure.
        QCOMPARE(table.typedRow(path[0]),
                 (QVariantList{1, "192.0.2.1", "router1.example", 0.0, 10, 10, 0.061, 0.073, 0.05, 0.11, 0.017}));
        // A silent hop has no address, name or times: nulls, not zeros.
        QCOMPARE(table.typedRow(path[1]), (QVariantList{2, QVariant(), QVariant(), 100.0, 10, 0, QVariant(), QVariant(),
                                                        QVariant(), QVariant(), QVariant()}));
        // Several addresses are one text; an address without a name is named by itself.
        QCOMPARE(table.typedRow(path[2]).mid(1, 2),
                 (QVariantList{"203.0.113.2 203.0.113.9", "target.example 203.0.113.9"}));
        QCOMPARE(PathTable(names, true).typedRow(path[0]).at(2), QVariant());
    }

    void cycleJson() {
        const PathTable table(names, true);
        QCOMPARE(table.cycleJson(4, path.mid(0, 2)),
                 QByteArray("{\"cycle\":4,\"hops\":[{\"hop\":1,\"address\":\"192.0.2.1\",\"name\":null,\"loss\":0,"
                            "\"sent\":10,\"received\":10,\"last_ms\":0.061,\"avg_ms\":0.073,\"best_ms\":0.05,"
                            "\"worst_ms\":0.11,\"stdev_ms\":0.017},{\"hop\":2,\"address\":null,\"name\":null,"
                            "\"loss\":100,\"sent\":10,\"received\":0,\"last_ms\":null,\"avg_ms\":null,\"best_ms\":null,"
                            "\"worst_ms\":null,\"stdev_ms\":null}]}"));
    }
};

QTEST_APPLESS_MAIN(TestPathTable)
#include "tst_path_table.moc"
