#include "net/neighbour_table.h"

#include <QTest>

using velt::NeighbourTable;

// The hardware addresses of /proc/net/arp: only neighbours that answered.
class TestNeighbourTable : public QObject {
    Q_OBJECT

private slots:
    void hardwareAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("hardware");
        QTest::newRow("complete") << "192.0.2.1"
                                  << "08:00:27:A0:00:01";
        QTest::newRow("permanent and complete") << "192.0.2.5"
                                                << "00:00:0C:A0:00:02";
        QTest::newRow("incomplete") << "192.0.2.3"
                                    << "";
        QTest::newRow("failed, zero address") << "192.0.2.4"
                                              << "";
        QTest::newRow("not a hardware address") << "192.0.2.6"
                                                << "";
        QTest::newRow("not listed") << "192.0.2.9"
                                    << "";
        QTest::newRow("caption line") << "IP"
                                      << "";
    }
    void hardwareAddress() {
        QFETCH(QString, address);
        QFETCH(QString, hardware);
        const NeighbourTable table =
            NeighbourTable::parse("IP address       HW type     Flags       HW address            Mask     Device\n"
                                  "192.0.2.1        0x1         0x2         08:00:27:a0:00:01     *        v0\n"
                                  "192.0.2.3        0x1         0x0         00:00:00:00:00:00     *        v0\n"
                                  "192.0.2.4        0x1         0x2         00:00:00:00:00:00     *        v0\n"
                                  "192.0.2.5        0x1         0x6         00:00:0c:a0:00:02     *        v0\n"
                                  "192.0.2.6        0x1         0x2         00:00:0c:a0           *        v0\n"
                                  "192.0.2.7        0x1         0x0         00:00:0c:a0:00:07     *        v0\n"
                                  "short line\n");
        QCOMPARE(table.size(), 2);
        QCOMPARE(table.hardwareAddress(address), hardware);
    }

    void missingFile() { QCOMPARE(NeighbourTable::read(QStringLiteral("/nonexistent/arp")).size(), 0); }
};

QTEST_APPLESS_MAIN(TestNeighbourTable)
#include "tst_neighbour_table.moc"
