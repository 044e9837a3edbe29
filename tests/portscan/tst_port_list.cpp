#include "portscan/port_list.h"

#include <QTest>

using velt::PortRun;

// nmap's port lists.
class TestPortList : public QObject {
    Q_OBJECT

private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<PortRun>>("runs");
        QTest::newRow("one") << "22" << true << QList<PortRun>{{22, 22}};
        QTest::newRow("list and run") << "22,80,8000-8100" << true << QList<PortRun>{{22, 22}, {80, 80}, {8000, 8100}};
        QTest::newRow("all") << "-" << true << QList<PortRun>{{1, 65535}};
        QTest::newRow("open start") << "-1024" << true << QList<PortRun>{{1, 1024}};
        QTest::newRow("open end") << "60000-" << true << QList<PortRun>{{60000, 65535}};
        QTest::newRow("sorted and merged")
            << "443, 80-90,85,91,22" << true << QList<PortRun>{{22, 22}, {80, 91}, {443, 443}};
        QTest::newRow("port 0") << "0" << false << QList<PortRun>{};
        QTest::newRow("too high") << "65536" << false << QList<PortRun>{};
        QTest::newRow("reversed") << "90-80" << false << QList<PortRun>{};
        QTest::newRow("empty item") << "22,,80" << false << QList<PortRun>{};
        QTest::newRow("empty") << "" << false << QList<PortRun>{};
        QTest::newRow("word") << "ssh" << false << QList<PortRun>{};
        QTest::newRow("plus sign") << "+22" << false << QList<PortRun>{};
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QList<PortRun>, runs);
        const auto parsed = velt::parsePortList(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, runs);
    }

    void count() { QCOMPARE(velt::portCount(*velt::parsePortList(QStringLiteral("22,80-89,-"))), 65535); }
};

QTEST_APPLESS_MAIN(TestPortList)
#include "tst_port_list.moc"
