#include "cli/result_printer.h"
#include "reports/report_layouts.h"

#include <QBuffer>
#include <QTest>

using namespace velt;

// Rows printed as they arrive still make the very report the window saves.
class TestResultPrinter : public QObject {
    Q_OBJECT

    const QString header = QStringLiteral("Velt Network Tools V4.2.001\t(1/2/26 3:04 AM)\r\n\r\n");

private slots:
    void streamedReportIsTheSavedReport_data() {
        QTest::addColumn<int>("rowCount");
        QTest::newRow("no rows") << 0;
        QTest::newRow("one row") << 1;
        QTest::newRow("many rows") << 40;
    }
    void streamedReportIsTheSavedReport() {
        QFETCH(int, rowCount);
        const QStringList captions{"IP Address", "Bytes", "MS", "TTL", "Status"};
        ReportTable table{captions, {}};
        for (int i = 0; i < rowCount; ++i)
            table.rows.append({"10.0.0.1", "32", QString::number(i), "255", QString::fromUtf8("Success \u00e9\u4e2d")});

        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ResultPrinter printer(out, OutputFormat::Report, header);
        printer.begin(reports::ping("host", "3", "255", "text", ReportTable{captions, {}}), captions);
        qint64 before = out.size();
        for (const QStringList& row : table.rows) {
            printer.row(row);
            // Each row reaches the output when it is added, not at the end.
            QVERIFY(out.size() > before);
            before = out.size();
        }
        printer.finish();

        const QByteArray whole = reportFileBytes(reportText(reports::ping("host", "3", "255", "text", table), header));
        QCOMPARE(out.data(), whole);
        QCOMPARE(printer.rowCount(), rowCount);
    }

    void bodyPageReport() {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ResultPrinter printer(out, OutputFormat::Report, header);
        const PageReport report = reports::finger("bob@host", "Login: bob\r\n");
        printer.begin(reports::finger("bob@host", QString()), {"Finger Query", "Answer"});
        QCOMPARE(out.size(), 0);
        printer.body(report, {"bob@host", "Login: bob\r\n"});
        printer.finish();
        QCOMPARE(out.data(), reportFileBytes(reportText(report, header)));
    }

    // A page without a table whose run failed leaves standard output empty, not a lone closing line.
    void failedBodyPagePrintsNothing() {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ResultPrinter printer(out, OutputFormat::Report, header);
        printer.begin(reports::whois("server", "domain", QString()), {"Whois Server", "Whois Domain", "Answer"});
        printer.finish();
        QCOMPARE(out.data(), QByteArray());
    }

    void scriptFormatsLinePerRow_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("tsv") << int(OutputFormat::Tsv) << QByteArray("Port\tStatus\n22\tOpen\n80\tOpen\n");
        QTest::newRow("csv") << int(OutputFormat::Csv) << QByteArray("Port,Status\r\n22,Open\r\n80,Open\r\n");
        QTest::newRow("text") << int(OutputFormat::Text) << QByteArray("Port  Status\n22    Open\n80    Open\n");
        QTest::newRow("json") << int(OutputFormat::Json)
                              << QByteArray(
                                     "{\"port\":\"22\",\"status\":\"Open\"}\n{\"port\":\"80\",\"status\":\"Open\"}\n");
    }
    void scriptFormatsLinePerRow() {
        QFETCH(int, format);
        QFETCH(QByteArray, expected);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ResultPrinter printer(out, OutputFormat(format), header);
        const QStringList captions{"Port", "Status"};
        printer.begin(reports::portScanner("1", "100", false, QString(), ReportTable{captions, {}}), captions);
        printer.row({"22", "Open"});
        printer.row({"80", "Open"});
        printer.finish();
        QCOMPARE(out.data(), expected);
    }

    // The text format's table needs every row's width, so it comes out whole at the end; a run
    // that found nothing prints nothing.
    void textTableAtTheEnd() {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ResultPrinter printer(out, OutputFormat::Text, header);
        const QStringList captions{"Name", "Type", "Data"};
        printer.begin(reports::dns("lab.test", "127.0.0.1", ReportTable{captions, {}}), captions);
        printer.row({"lab.test", "MX", "10 mail.lab.test"});
        printer.typedRow({"lab.test", "TXT", QVariant()});
        QCOMPARE(out.size(), 0);
        printer.finish();
        QCOMPARE(out.data(), QByteArray("Name      Type  Data\n"
                                        "lab.test  MX    10 mail.lab.test\n"
                                        "lab.test  TXT\n"));
        out.buffer().clear();
        out.seek(0);
        printer.begin(reports::dns("lab.test", "127.0.0.1", ReportTable{captions, {}}), captions);
        printer.finish();
        QCOMPARE(out.data(), QByteArray());
    }

    void answerAsItCame_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("CR LF lines") << "Login: bob\r\nName: Bob\r\n" << QByteArray("Login: bob\nName: Bob\n");
        QTest::newRow("last line ended") << "no newline" << QByteArray("no newline\n");
        QTest::newRow("escape shown, tab kept") << "\x1b]0;owned\x07\tok" << QByteArray("\\x1b]0;owned\\x07\tok\n");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void answerAsItCame() {
        QFETCH(QString, answer);
        QFETCH(QByteArray, expected);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ResultPrinter printer(out, OutputFormat::Text, header);
        printer.answer(answer);
        QCOMPARE(out.data(), expected);
    }
};

QTEST_GUILESS_MAIN(TestResultPrinter)
#include "tst_result_printer.moc"
