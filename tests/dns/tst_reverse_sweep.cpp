#include "dns/reverse_sweep.h"

#include <QTest>

// What the hosts file names, as the system resolver reads it for a reverse look-up.
class TestReverseSweep : public QObject {
    Q_OBJECT

private slots:
    void hostsFileNames_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("first name of the line") << QByteArray("192.0.2.1 one.example one\n") << "192.0.2.1"
                                                << "one.example";
        QTest::newRow("first line wins") << QByteArray("192.0.2.1 first\n192.0.2.1 second\n") << "192.0.2.1"
                                         << "first";
        QTest::newRow("tabs and comments") << QByteArray("# 192.0.2.1 hidden\n192.0.2.1\tshown # note\n") << "192.0.2.1"
                                           << "shown";
        QTest::newRow("commented out") << QByteArray("#192.0.2.1 gone\n") << "192.0.2.1" << QString();
        QTest::newRow("address alone") << QByteArray("192.0.2.1\n") << "192.0.2.1" << QString();
        QTest::newRow("ipv6") << QByteArray("::1 localhost6\n") << "::1"
                              << "localhost6";
        // Keyed by the canonical text, as the sweep's addresses come.
        QTest::newRow("ipv6 written long") << QByteArray("2001:DB8:0:0::10 ten.example\n") << "2001:db8::10"
                                           << "ten.example";
        QTest::newRow("not an address") << QByteArray("300.1.2.3 wrong\n") << "300.1.2.3" << QString();
        QTest::newRow("no line end") << QByteArray("203.0.113.9 last") << "203.0.113.9"
                                     << "last";
    }
    void hostsFileNames() {
        QFETCH(QByteArray, file);
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(velt::ReverseSweep::hostsFileNames(file).value(address), name);
    }
};

QTEST_APPLESS_MAIN(TestReverseSweep)
#include "tst_reverse_sweep.moc"
