#include "cli/output_format.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace velt;

// The script formats of the command line, one line per row.
class TestOutputFormat : public QObject {
    Q_OBJECT

private slots:
    void alignedTable_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QByteArray>("text");
        const QStringList two{"Item", "Value"};
        QTest::newRow("widest cell sets the column")
            << two << QList<QStringList>{{"Local Hostname", "vm"}, {"DNS Server #1", "10.0.0.53"}}
            << QByteArray("Item            Value\nLocal Hostname  vm\nDNS Server #1   10.0.0.53\n");
        QTest::newRow("caption wider than cells")
            << QStringList{"Time Server", "Time Returned (UTC)"} << QList<QStringList>{{"lab", "1:02:03"}}
            << QByteArray("Time Server  Time Returned (UTC)\nlab          1:02:03\n");
        QTest::newRow("line break continues in its column")
            << two << QList<QStringList>{{"Type", "LAN\r\nvia router"}, {"Status", "Online"}}
            << QByteArray("Item    Value\nType    LAN\n        via router\nStatus  Online\n");
        QTest::newRow("empty cells leave no trailing blanks")
            << QStringList{"A", "B", "C"} << QList<QStringList>{{"1", "", ""}, {"", "", "3"}}
            << QByteArray("A  B  C\n1\n      3\n");
        QTest::newRow("controls shown, tab a blank")
            << two << QList<QStringList>{{"x\x1b[2J", "a\tb"}} << QByteArray("Item      Value\nx\\x1b[2J  a b\n");
        QTest::newRow("short row") << two << QList<QStringList>{{"only"}} << QByteArray("Item  Value\nonly\n");
        QTest::newRow("wide letters count once") << two << QList<QStringList>{{QString::fromUtf8("caf\u00e9"), "1"}}
                                                 << QByteArray("Item  Value\ncaf\xc3\xa9  1\n");
        QTest::newRow("no rows") << two << QList<QStringList>{} << QByteArray();
    }
    void alignedTable() {
        QFETCH(QStringList, captions);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QByteArray, text);
        QCOMPARE(output_format::alignedTable(captions, rows), text);
    }

    void parse_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected"); // -1: refused
        QTest::newRow("report") << "report" << int(OutputFormat::Report);
        QTest::newRow("tsv") << "tsv" << int(OutputFormat::Tsv);
        QTest::newRow("csv") << "csv" << int(OutputFormat::Csv);
        QTest::newRow("json") << "json" << int(OutputFormat::Json);
        QTest::newRow("upper case") << "JSON" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("xml") << "xml" << -1;
    }
    void parse() {
        QFETCH(QString, name);
        QFETCH(int, expected);
        const std::optional<OutputFormat> format = output_format::parse(name);
        QCOMPARE(format ? int(*format) : -1, expected);
    }

    void snakeCaseKey_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("two words") << "IP Address"
                                   << "ip_address";
        QTest::newRow("all capitals") << "MS"
                                      << "ms";
        QTest::newRow("port response") << "Port Response"
                                       << "port_response";
        QTest::newRow("one word") << "Hostname"
                                  << "hostname";
        QTest::newRow("punctuation runs") << "Time Returned (UTC)"
                                          << "time_returned_utc";
        QTest::newRow("leading blanks") << "  Whois  Server "
                                        << "whois_server";
    }
    void snakeCaseKey() {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QCOMPARE(output_format::snakeCaseKey(caption), key);
    }

    void lines_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QByteArray>("line");
        const int csv = int(OutputFormat::Csv);
        const int tsv = int(OutputFormat::Tsv);
        QTest::newRow("csv plain") << csv << QStringList{"22", "Open", "ssh"} << QByteArray("22,Open,ssh\r\n");
        QTest::newRow("csv comma") << csv << QStringList{"a,b", "", "c"} << QByteArray("\"a,b\",,c\r\n");
        QTest::newRow("csv quote doubled")
            << csv << QStringList{"say \"hi\"", "x", "y"} << QByteArray("\"say \"\"hi\"\"\",x,y\r\n");
        QTest::newRow("csv line break") << csv << QStringList{"SSH-2.0\r\n", "x", "y"}
                                        << QByteArray("\"SSH-2.0\r\n\",x,y\r\n");
        QTest::newRow("csv missing values") << csv << QStringList{"1"} << QByteArray("1,,\r\n");
        QTest::newRow("csv blanks kept unquoted") << csv << QStringList{" a ", "b", "c"} << QByteArray(" a ,b,c\r\n");
        QTest::newRow("csv utf-8") << csv << QStringList{QString::fromUtf8("caf\u00e9"), "", ""}
                                   << QByteArray("caf\xc3\xa9,,\r\n");
        QTest::newRow("tsv plain") << tsv << QStringList{"22", "Open", "ssh"} << QByteArray("22\tOpen\tssh\n");
        QTest::newRow("tsv escapes") << tsv << QStringList{"a\tb", "c\r\nd", "e\\f"}
                                     << QByteArray("a\\tb\tc\\r\\nd\te\\\\f\n");
        QTest::newRow("tsv extra values dropped") << tsv << QStringList{"1", "2", "3", "4"} << QByteArray("1\t2\t3\n");
    }
    void lines() {
        QFETCH(int, format);
        QFETCH(QStringList, row);
        QFETCH(QByteArray, line);
        const QStringList captions{"Port", "Status", "Normally"};
        QCOMPARE(output_format::rowLine(OutputFormat(format), captions, row), line);
    }

    void captionLines() {
        const QStringList captions{"IP Address", "Bytes", "MS"};
        QCOMPARE(output_format::captionLine(OutputFormat::Tsv, captions), QByteArray("IP Address\tBytes\tMS\n"));
        QCOMPARE(output_format::captionLine(OutputFormat::Csv, captions), QByteArray("IP Address,Bytes,MS\r\n"));
        QCOMPARE(output_format::captionLine(OutputFormat::Json, captions), QByteArray());
    }

    void jsonObjectPerRow_data() {
        QTest::addColumn<QStringList>("row");
        QTest::newRow("plain") << QStringList{"127.0.0.1", "32", "0"};
        QTest::newRow("quotes and controls") << QStringList{"a \"b\"\n", "\t\\", QString::fromUtf8("\u00e9\u4e2d")};
        QTest::newRow("missing") << QStringList{"only"};
    }
    void jsonObjectPerRow() {
        QFETCH(QStringList, row);
        const QStringList captions{"IP Address", "Bytes", "MS"};
        const QByteArray line = output_format::rowLine(OutputFormat::Json, captions, row);
        QVERIFY(line.endsWith('\n'));
        QCOMPARE(line.count('\n'), 1); // one object, one line
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject object = doc.object();
        QCOMPARE(object.keys().size(), 3);
        QCOMPARE(object.value("ip_address").toString(), row.value(0));
        QCOMPARE(object.value("bytes").toString(), row.value(1));
        QCOMPARE(object.value("ms").toString(), row.value(2));
        // Keys in the order of the columns.
        QVERIFY(line.indexOf("\"ip_address\"") < line.indexOf("\"bytes\""));
        QVERIFY(line.indexOf("\"bytes\"") < line.indexOf("\"ms\""));
    }
};

QTEST_GUILESS_MAIN(TestOutputFormat)
#include "tst_output_format.moc"
