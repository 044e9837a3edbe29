#include "net/target_list.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// Targets as nmap takes them; the expansion is compared with nmap's own list scan (-sL -n sends
// nothing: it only lists the addresses).
class TestTargetList : public QObject {
    Q_OBJECT

private slots:
    void sameAsNmap_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("block /28") << "192.0.2.0/28";
        QTest::newRow("block not on its boundary") << "198.51.100.77/29";
        QTest::newRow("single /32") << "203.0.113.9/32";
        QTest::newRow("last octet run") << "192.0.2.1-20";
        QTest::newRow("address") << "192.0.2.200";
        QTest::newRow("IPv6 block /124") << "2001:db8::10/124";
        QTest::newRow("IPv6 block not on its boundary") << "2001:DB8::1:7/126";
        QTest::newRow("IPv6 address") << "2001:0db8:0:0::1";
    }
    void sameAsNmap() {
        QFETCH(QString, target);
        if (QStandardPaths::findExecutable(QStringLiteral("nmap")).isEmpty())
            QSKIP("nmap is not installed (scripts/packages-test.txt installs it)");
        QProcess nmap;
        QStringList arguments{QStringLiteral("-sL"), QStringLiteral("-n"), target};
        if (target.contains(u':'))
            arguments.prepend(QStringLiteral("-6")); // nmap lists IPv6 targets only when told to
        nmap.start(QStringLiteral("nmap"), arguments);
        QVERIFY(nmap.waitForFinished(30000));
        QStringList expected;
        const QRegularExpression line(QStringLiteral("^Nmap scan report for (\\S+)$"),
                                      QRegularExpression::MultilineOption);
        auto it = line.globalMatch(QString::fromUtf8(nmap.readAllStandardOutput()));
        while (it.hasNext())
            expected.append(it.next().captured(1));
        QVERIFY(!expected.isEmpty());
        const auto ours = velt::expandTarget(target);
        QVERIFY(ours.has_value());
        QCOMPARE(*ours, expected);
    }

    void refused_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("prefix 33") << "192.0.2.0/33";
        QTest::newRow("block too wide") << "10.0.0.0/8";
        QTest::newRow("bad address in block") << "192.0.2.300/24";
        QTest::newRow("reversed run") << "192.0.2.20-1";
        QTest::newRow("run past 255") << "192.0.2.1-256";
        QTest::newRow("bad dotted") << "192.0.2.999";
        QTest::newRow("empty") << "  ";
    }
    void refused() {
        QFETCH(QString, target);
        QVERIFY(!velt::expandTarget(target).has_value());
    }

    void nameKept() { QCOMPARE(*velt::expandTarget(QStringLiteral(" host.example ")), QStringList{"host.example"}); }
};

QTEST_APPLESS_MAIN(TestTargetList)
#include "tst_target_list.moc"
