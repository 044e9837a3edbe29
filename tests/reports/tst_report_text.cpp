#include "reports/report_layouts.h"
#include "reports/report_text.h"

#include <QFile>
#include <QLocale>
#include <QTest>

using namespace velt;

namespace {

// The header the expected files were made with.
const QString FixedHeader = QStringLiteral("Velt Network Tools V4.2.001\t(12/13/26 1:05 AM)\r\n\r\n");

QByteArray expectedFile(const QString& name) {
    QFile file(QStringLiteral(VELT_TEST_DATA "/reports/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing expected file");
}

ReportTable table(const QStringList& captions, const QList<QStringList>& rows) {
    return ReportTable{captions, rows};
}

} // namespace

Q_DECLARE_METATYPE(velt::PageReport)

class TestReportText : public QObject {
    Q_OBJECT

private slots:
    // Each page's report, byte for byte: CR LF line ends, a TAB after every cell, the closing line.
    void pageReports_data() {
        QTest::addColumn<PageReport>("report");
        QTest::addColumn<QString>("expected");

        const QStringList pingRow{"192.0.2.7", "4", "1", "64", "Success"};
        QStringList slower = pingRow;
        slower[2] = "2";
        QTest::newRow("ping writes four of five columns")
            << reports::ping(" target.example ", "3 ", "255", "PING",
                             table({"IP Address", "Bytes", "MS", "TTL", "Status"}, {pingRow, slower, pingRow}))
            << "ping.txt";
        QTest::newRow("local port scan has no host line")
            << reports::portScanner("20", "25", false, "192.0.2.9",
                                    table({"Port", "Status", "Normally", "Port Response"},
                                          {{"22", "Open", "ssh", "SSH Server - Data: SSH-2.0-Test\r\n"},
                                           {"23", "Closed", "telnet", ""}}))
            << "portscan_local.txt";
        QTest::newRow("empty traceroute page")
            << reports::traceroute("target.example", table({"Step", "IP Address", "MS", "Hostname"}, {}))
            << "traceroute_empty.txt";
        QTest::newRow("multi-line DNS data cell")
            << reports::dns("example.test", "127.0.0.53",
                            table({"Name", "Type", "Data"}, {{"example.test", "TXT", "\"first\"\r\n\"second\""}}))
            << "dns_multiline.txt";
        QTest::newRow("whois text with a character outside Latin-1")
            << reports::whois("whois.example", "example.test",
                              QStringLiteral("Domain: EXAMPLE.TEST\r\nCaf\u20ac owner\r\n"))
            << "whois.txt";
    }
    void pageReports() {
        QFETCH(PageReport, report);
        QFETCH(QString, expected);
        const QByteArray bytes = reportFileBytes(reportText(report, FixedHeader));
        QCOMPARE(bytes, expectedFile(expected));
    }

    void remotePortScanNamesTheHost() {
        const PageReport report = reports::portScanner(" 1", "2 ", true, " 192.0.2.9 ", {});
        QCOMPARE(report.parameters, QStringLiteral("Beginning Port: 1\r\nEnding Port: 2\r\nScan Type: Remote\r\n"
                                                   "Scan Host Address: 192.0.2.9\r\n\r\n"));
    }

    void timeAndQuoteValuesAreNotTrimmed() {
        const PageReport report = reports::timeAndQuote(" qod.example", "A quote ", "(Here) time.example", " 1:00");
        QCOMPARE(report.parameters,
                 QStringLiteral("QoD Server Queried:  qod.example\r\n\r\nQuote: \r\nA quote \r\n\r\n\r\n"
                                "Time Server Queried: (Here) time.example\r\n\r\nTime Returned (UTC):  1:00\r\n\r\n"));
        QVERIFY(!report.table);
        QCOMPARE(report.fileName, QStringLiteral("qodtime.txt"));
    }

    void ipScannerEndAddressJoinsTheFirstThreeOctets() {
        const PageReport report = reports::ipScanner(" 192.0.2.1", " 192.0.2. ", " 20", {});
        QCOMPARE(report.parameters,
                 QStringLiteral("Starting IP Address: 192.0.2.1\r\nEnding IP Address: 192.0.2.20\r\n\r\n"));
        QCOMPARE(report.columns, 2);
    }

    void headerLine_data() {
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("version");
        QTest::newRow("7 as 007") << 7 << "V4.2.007";
        QTest::newRow("1 as 001") << 1 << "V4.2.001";
        QTest::newRow("1234 whole") << 1234 << "V4.2.1234";
    }
    void headerLine() {
        QFETCH(int, revision);
        QFETCH(QString, version);
        const QLocale locale(QLocale::English, QLocale::UnitedStates);
        const QDateTime when(QDate(2026, 12, 13), QTime(1, 5, 9));
        const QString line = reportHeaderLine(AppVersion{4, 2, revision}, when, locale);
        QCOMPARE(line, QStringLiteral("Velt Network Tools %1\t(%2 %3)\r\n\r\n")
                           .arg(version, locale.toString(when.date(), QLocale::ShortFormat),
                                locale.toString(when.time(), QLocale::ShortFormat)));
    }

    void tableRowsShorterThanTheColumns() {
        const QString text = reportTableText(table({"A", "B", "C"}, {{"only"}}), 3);
        QCOMPARE(text, QStringLiteral("A\tB\tC\t\r\nonly\t\t\t\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestReportText)
#include "tst_report_text.moc"
