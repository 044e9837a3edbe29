#include "core/app_info.h"
#include "core/columns.h"
#include "core/page_table.h"
#include "core/text_services.h"

#include <QTest>

using namespace velt;

class TestTextServices : public QObject {
    Q_OBJECT
private slots:
    void appTitle_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("title");
        QTest::newRow("4.2 rev 1") << 4 << 2 << 1 << "Velt Network Tools (V4.2.001)";
        QTest::newRow("rev 12") << 4 << 2 << 12 << "Velt Network Tools (V4.2.012)";
        QTest::newRow("rev 0") << 4 << 2 << 0 << "Velt Network Tools (V4.2.000)";
        QTest::newRow("two-digit minor") << 10 << 15 << 123 << "Velt Network Tools (V10.15.123)";
    }
    void appTitle() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, title);
        QCOMPARE(makeAppTitle(ProductName, {major, minor, revision}), title);
    }

    void builtVersionIsFourTwoOne() {
        QCOMPARE(makeAppTitle(ProductName, appVersion()), "Velt Network Tools (V4.2.001)");
    }

    void properCase_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("capitals") << "REQUEST TIMED OUT"
                                  << "Request Timed Out";
        QTest::newRow("lower") << "request timed out"
                               << "Request Timed Out";
        QTest::newRow("mixed acronym") << "bad IP format"
                                       << "Bad Ip Format";
        QTest::newRow("double blank kept") << "unknown  msg returned"
                                           << "Unknown  Msg Returned";
        QTest::newRow("leading blank") << " ttl expired"
                                       << " Ttl Expired";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one letter") << "x"
                                    << "X";
    }
    void properCase() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(ProperCase(in), out);
    }

    void responseIconIndex_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("icon");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("11") << 11 << 2;
        QTest::newRow("20") << 20 << 2;
        QTest::newRow("21") << 21 << 3;
        QTest::newRow("140") << 140 << 14;
        QTest::newRow("141") << 141 << 15;
        QTest::newRow("150") << 150 << 15;
        QTest::newRow("151") << 151 << 16;
        QTest::newRow("60000") << 60000 << 16;
        QTest::newRow("negative") << -5 << 1;
    }
    void responseIconIndex() {
        QFETCH(int, ms);
        QFETCH(int, icon);
        QCOMPARE(ResponseIconIndex(ms), icon);
    }

    void roundsHalfToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("95.83") << 95.8333 << qint64(96);
        QTest::newRow("-0.5") << -0.5 << qint64(0);
        QTest::newRow("-1.5") << -1.5 << qint64(-2);
        QTest::newRow("0.6") << 0.6 << qint64(1);
    }
    void roundsHalfToEven() {
        QFETCH(double, value);
        QFETCH(qint64, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "3" << 3.0;
        QTest::newRow("blanks") << "  10 " << 10.0;
        QTest::newRow("fraction") << "0.5" << 0.5;
        QTest::newRow("trailing text") << "12abc" << 12.0;
        QTest::newRow("negative") << "-1" << -1.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(velt::leadingNumber(text), value);
    }

    void hostIsBlank_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("one letter") << "a" << false;
        QTest::newRow("padded") << "  host  " << false;
    }
    void hostIsBlank() {
        QFETCH(QString, host);
        QFETCH(bool, blank);
        QCOMPARE(isBlankHost(host), blank);
    }

    void columnWidths_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("DNS 1300") << "DNS" << 1300 << QStringList{"Name", "Type", "Data"} << QList<int>{500, 150, 550};
        QTest::newRow("Ping 1300") << "Ping" << 1300 << QStringList{"IP Address", "Bytes", "MS", "TTL", "Status"}
                                   << QList<int>{384, 144, 192, 144, 576};
        QTest::newRow("IP Scanner") << "IP Scanner" << 1350 << QStringList{"IP Address", "Hostname"}
                                    << QList<int>{400, 1000};
        QTest::newRow("Traceroute") << "Traceroute" << 1350 << QStringList{"Step", "IP Address", "MS", "Hostname"}
                                    << QList<int>{150, 400, 150, 1000};
        QTest::newRow("Port Scanner") << "Port Scanner" << 1350
                                      << QStringList{"Port", "Status", "Normally", "Port Response"}
                                      << QList<int>{150, 200, 300, 1200};
        QTest::newRow("LocalInfo") << "LocalInfo" << 1350 << QStringList{"Item", "Value"} << QList<int>{500, 1500};
        // Wide enough that whole multiples no longer fit 16 bits: the columns must still all be there.
        QTest::newRow("very wide") << "LocalInfo" << 12 * 3000 + 150 << QStringList{"Item", "Value"}
                                   << QList<int>{15000, 45000};
        QTest::newRow("narrower than margin")
            << "DNS" << 50 << QStringList{"Name", "Type", "Data"} << QList<int>{0, 0, 0};
    }
    void columnWidths() {
        QFETCH(QString, tool);
        QFETCH(int, width);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, widths);
        const QList<ColumnSpec> columns = columnSet(tool, width);
        QStringList gotCaptions;
        QList<int> gotWidths;
        for (const ColumnSpec& c : columns) {
            gotCaptions << c.caption;
            gotWidths << c.widthTwips;
        }
        QCOMPARE(gotCaptions, captions);
        QCOMPARE(gotWidths, widths);
    }

    void toolsWithoutList_data() {
        QTest::addColumn<QString>("tool");
        for (const char* tool : {"Whois", "Finger", "QOD", "Time", ""})
            QTest::newRow(tool) << QString::fromLatin1(tool);
    }
    void toolsWithoutList() {
        QFETCH(QString, tool);
        QVERIFY(columnSet(tool, 5000).isEmpty());
        QVERIFY(resultListName(tool).isEmpty());
    }

    void separatorsHaveNoPage() {
        QVERIFY(pageInfo(10) == nullptr);
        QVERIFY(pageInfo(12) == nullptr);
        QVERIFY(pageInfo(0) == nullptr);
        QVERIFY(pageInfo(14) == nullptr);
        QCOMPARE(pageInfo(9)->lastButton, 1);
    }
};

QTEST_GUILESS_MAIN(TestTextServices)
#include "tst_text_services.moc"
