#include "net/oui_list.h"

#include <QTest>

using velt::OuiList;

// Vendors from the IEEE list in Debian's oui.txt layout: only the "(hex)" lines count, the first
// entry of a prefix wins, any spelling of a hardware address finds it.
class TestOuiList : public QObject {
    Q_OBJECT

    // A piece of oui.txt as ieee-data ships it.
    const QByteArray sample =
        "OUI/MA-L                                                    Organization                 \n"
        "company_id                                                  Organization                 \n"
        "                                                            Address                      \n"
        "\n"
        "08-00-27   (hex)\t\tPCS Systemtechnik GmbH\n"
        "080027     (base 16)\t\tPCS Systemtechnik GmbH\n"
        "\t\t\t\tLangenfeld  DE 40764\n"
        "\t\t\t\tDE\n"
        "\n"
        "00-00-0C   (hex)\t\tCisco Systems, Inc\r\n"
        "00000C     (base 16)\t\tCisco Systems, Inc\r\n"
        "00-00-0C   (hex)\t\tA Later Claim\n"
        "00-00-0D   (hex)\t\t\n"
        "XX-00-0E   (hex)\t\tNot Hex\n"
        "AC-DE-48 x (hex)\t\tStray Text\n"
        "F4-8E-38   (hex)\t\tD\xc3\xa9j\xc3\xa0 Vu \n";

private slots:
    void vendor_data() {
        QTest::addColumn<QString>("hardware");
        QTest::addColumn<QString>("vendor");
        QTest::newRow("colons") << "08:00:27:A0:00:01"
                                << "PCS Systemtechnik GmbH";
        QTest::newRow("lower case") << "08:00:27:a0:00:01"
                                    << "PCS Systemtechnik GmbH";
        QTest::newRow("dashes") << "00-00-0C-12-34-56"
                                << "Cisco Systems, Inc";
        QTest::newRow("utf-8, trimmed") << "F4:8E:38:00:00:00" << QString::fromUtf8("D\u00e9j\u00e0 Vu");
        QTest::newRow("unlisted") << "02:FC:00:00:00:05"
                                  << "";
        QTest::newRow("empty vendor") << "00:00:0D:00:00:01"
                                      << "";
        QTest::newRow("not hex") << "XX:00:0E:00:00:01"
                                 << "";
        QTest::newRow("stray text") << "AC:DE:48:00:00:01"
                                    << "";
        QTest::newRow("no address") << ""
                                    << "";
        QTest::newRow("mixed separators") << "08-00:27:A0:00:01"
                                          << "";
    }
    void vendor() {
        QFETCH(QString, hardware);
        QFETCH(QString, vendor);
        const OuiList list = OuiList::parse(sample);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.vendor(hardware), vendor);
    }

    void missingFile() { QVERIFY(!OuiList::load(QStringLiteral("/nonexistent/oui.txt"))); }
};

QTEST_APPLESS_MAIN(TestOuiList)
#include "tst_oui_list.moc"
