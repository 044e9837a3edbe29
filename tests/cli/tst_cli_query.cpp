#include "cli_process.h"
#include "private_network.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using clitest::runCli;

// whois, finger, time, qod, netbios and localinfo from the command line, against this test's own
// servers (cli_servers.py) in a network namespace of its own. Nothing listens on 127.0.0.2; a
// NetBIOS port on 127.0.0.3 hears requests and never answers.
class TestCliQuery : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_servers;

    QByteArray logged() const {
        QFile file(m_dir.filePath(QStringLiteral("requests.log")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    void initTestCase() {
        if (!velttest::insidePrivateNetwork())
            QSKIP("needs root: the servers run in a network namespace of the test's own");
        // An IPv6 address beside the loopback's for names with IPv6 addresses only: the resolver
        // turns "::1" of a hosts file into 127.0.0.1 for IPv4 look-ups.
        QCOMPARE(
            QProcess::execute(QStringLiteral("ip"), {"-6", "addr", "add", "2001:db8::79/128", "dev", "lo", "nodad"}),
            0);
        m_servers.setProgram(QStringLiteral("python3"));
        m_servers.setArguments({QStringLiteral(VELT_CLI_SERVERS), m_dir.filePath(QStringLiteral("requests.log"))});
        m_servers.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_servers.start();
        QVERIFY(m_servers.waitForReadyRead(10000));
        QCOMPARE(m_servers.readLine().trimmed(), QByteArray("ready"));
    }
    void cleanupTestCase() {
        if (m_servers.state() != QProcess::NotRunning) {
            m_servers.closeWriteChannel();
            if (!m_servers.waitForFinished(3000))
                m_servers.kill();
            m_servers.waitForFinished();
        }
    }

    void whoisReport() {
        const clitest::Result result = runCli({"whois", "-f", "report", "-s", "127.0.0.1", "example.test"});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.contains("Output From the Whois Utility...\r\n\r\nWhois Server: 127.0.0.1\r\n"
                                     "Whois Domain: example.test\r\n\r\nDomain Name: EXAMPLE.TEST\r\n"
                                     "Registrar: Velt Test, Inc.\r\n"),
                 result.out.constData());
        QVERIFY(result.out.endsWith("##################### END OF REPORT #####################\r\n"));
        // The request line is the domain alone, as whois servers read it.
        QVERIFY2(logged().split('\n').contains("example.test\r"), logged().constData());
    }

    void whoisJsonAndCsv() {
        const clitest::Result json = runCli({"whois", "-s", "127.0.0.1", "-f", "json", "example.test"});
        QCOMPARE(json.status, 0);
        bool ok = false;
        const QList<QStringList> rows = clitest::jsonRows(json.out, {"whois_server", "whois_domain", "answer"}, &ok);
        QVERIFY(ok);
        QCOMPARE(rows, (QList<QStringList>{{"127.0.0.1", "example.test",
                                            "Domain Name: EXAMPLE.TEST\r\nRegistrar: Velt Test, Inc.\r\n"}}));
        const clitest::Result csv = runCli({"whois", "-s", "127.0.0.1", "-f", "csv", "example.test"});
        QCOMPARE(csv.out, QByteArray("Whois Server,Whois Domain,Answer\r\n127.0.0.1,example.test,\"Domain Name: "
                                     "EXAMPLE.TEST\r\nRegistrar: Velt Test, Inc.\r\n\"\r\n"));
    }

    // A server's escape sequences reach no terminal: every format shows them as text; only the
    // report written to a file or a pipe keeps the bytes the window's report keeps.
    void whoisEscapesShown_data() {
        QTest::addColumn<QStringList>("format");
        QTest::addColumn<QByteArray>("shown");
        const QByteArray hex = "Name: \\x1b]0;owned\\x07ESCAPE\\x1b[2A\\x9b1m\\x7f";
        QTest::newRow("tsv") << QStringList{"-f", "tsv"} << hex;
        QTest::newRow("csv") << QStringList{"-f", "csv"} << hex;
        QTest::newRow("json") << QStringList{"-f", "json"}
                              << QByteArray("Name: \\u001b]0;owned\\u0007ESCAPE\\u001b[2A\\u009b1m\\u007f");
        QTest::newRow("text") << QStringList{} << hex;
    }
    void whoisEscapesShown() {
        QFETCH(QStringList, format);
        QFETCH(QByteArray, shown);
        const clitest::Result result =
            runCli(QStringList{"whois", "-s", "127.0.0.1"} + format + QStringList{"escape.test"});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.contains(shown), result.out.constData());
        for (const char control : {'\x1b', '\x07', '\x7f'})
            QVERIFY(!result.out.contains(control));
        QVERIFY(!result.out.contains("\xc2\x9b")); // U+009B in UTF-8
        QVERIFY(!result.out.contains('\x9b'));
    }

    void whoisReportOnTerminal() {
        const clitest::Result piped = runCli({"whois", "-f", "report", "-s", "127.0.0.1", "escape.test"});
        QVERIFY2(piped.out.contains("Name: \x1b]0;owned\x07"
                                    "ESCAPE"),
                 piped.out.constData());
        // script(1) gives the program a terminal as its standard output.
        QProcess script;
        script.start(QStringLiteral("script"),
                     {QStringLiteral("-qec"), QStringLiteral(VELT_CLI_PATH " whois -f report -s 127.0.0.1 escape.test"),
                      QStringLiteral("/dev/null")});
        QVERIFY(script.waitForFinished(30000));
        const QByteArray out = script.readAllStandardOutput();
        QCOMPARE(script.exitCode(), 0);
        QVERIFY2(out.contains("Name: \\x1b]0;owned\\x07ESCAPE\\x1b[2A\\x9b1m\\x7f"), out.constData());
        // The progress line on the same terminal erases itself with its own "\r\x1b[K"; no other
        // escape may be there.
        QCOMPARE(QByteArray(out).replace("\r\x1b[K", "").count('\x1b'), 0);
        QVERIFY(!out.contains('\x07'));
    }

    // Without --server the question starts at the IANA-like server and follows the referrals:
    // "refer:", "Registrar WHOIS Server:" (a registrar naming itself ends the chain),
    // "ReferralServer: whois://"; each answer under a line naming its server.
    void whoisFollowsReferrals_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("servers"); // asked, in order
        QTest::addColumn<QString>("lastAnswer");
        QTest::newRow("domain") << "example.test"
                                << QStringList{"whois.iana.test", "whois.registry.test", "whois.registrar.test"}
                                << QString::fromUtf8("Registrant Name: M\u00fcller \\x1b[31mVelt");
        QTest::newRow("address") << "192.0.2.77"
                                 << QStringList{"whois.iana.test", "whois.rir.test", "whois.registrar.test"}
                                 << "netname: VELT-LAB";
    }
    void whoisFollowsReferrals() {
        QFETCH(QString, query);
        QFETCH(QStringList, servers);
        QFETCH(QString, lastAnswer);
        const clitest::Result result = runCli({"whois", "--iana-server", "whois.iana.test", query});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QString());
        const QString out = QString::fromUtf8(result.out);
        QVERIFY2(!result.out.contains('\x1b') && !result.out.contains('\r'), result.out.constData());
        QStringList headings;
        for (const QString& line : out.split(u'\n')) {
            if (line.startsWith(u'['))
                headings.append(line);
        }
        QStringList expected;
        for (const QString& server : servers)
            expected.append(u'[' + server + u']');
        QCOMPARE(headings, expected);
        QVERIFY2(out.endsWith(lastAnswer + u'\n'), qPrintable(out));
        // One request line per server, the question as typed.
        for (const QString& server : servers)
            QVERIFY2(logged().contains(QStringLiteral("chain %1 %2\r\n").arg(address(server), query).toUtf8()),
                     logged().constData());
        // The script formats: one row per server.
        const clitest::Result json = runCli({"whois", "--iana-server", "whois.iana.test", "-f", "json", query});
        bool ok = false;
        const QList<QStringList> rows = clitest::jsonRows(json.out, {"whois_server", "whois_domain", "answer"}, &ok);
        QVERIFY(ok);
        QCOMPARE(rows.size(), servers.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i].value(0), servers[i]);
    }

    static QString address(const QString& server) {
        static const QHash<QString, QString> addresses{
            {"whois.iana.test", "127.0.0.11"},      {"whois.registry.test", "127.0.0.12"},
            {"whois.registrar.test", "127.0.0.13"}, {"whois.loop.test", "127.0.0.14"},
            {"whois.silent.test", "127.0.0.15"},    {"whois.rir.test", "127.0.0.16"}};
        return addresses.value(server);
    }

    // Where the chain ends early: what was found is printed, and one line on standard error says why.
    void whoisChainEnds_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("loop") << QStringList{} << "loop.test" << QStringList{"[whois.iana.test]", "[whois.loop.test]"}
                              << 0
                              << "veltnt-cli whois: whois.loop.test refers back to whois.iana.test, asked before: the "
                                 "referrals end in a loop here\n";
        QTest::newRow("silent referral")
            << QStringList{"-t", "700"} << "silent.test" << QStringList{"[whois.iana.test]"} << 1
            << "veltnt-cli whois: no whole answer from whois.silent.test within 700 ms (referred to by "
               "whois.iana.test)\n";
        QTest::newRow("three servers at most")
            << QStringList{} << "far.test"
            << QStringList{"[whois.iana.test]", "[whois.registry.test]", "[whois.registrar.test]"} << 0
            << "veltnt-cli whois: whois.registrar.test refers on to whois.rir.test: not asked, 3 servers are the "
               "most followed\n";
        QTest::newRow("no-follow") << QStringList{"--no-follow"} << "example.test" << QStringList{"[whois.iana.test]"}
                                   << 0 << QString();
        QTest::newRow("one server") << QStringList{"-s", "whois.registry.test"} << "example.test"
                                    << QStringList{"[whois.registry.test]"} << 0 << QString();
    }
    void whoisChainEnds() {
        QFETCH(QStringList, options);
        QFETCH(QString, query);
        QFETCH(QStringList, headings);
        QFETCH(int, status);
        QFETCH(QString, message);
        const clitest::Result result =
            runCli(QStringList{"whois", "--iana-server", "whois.iana.test"} + options + QStringList{query});
        QCOMPARE(result.status, status);
        QCOMPARE(result.err, message);
        QStringList shown;
        for (const QString& line : QString::fromUtf8(result.out).split(u'\n')) {
            if (line.startsWith(u'['))
                shown.append(line);
        }
        QCOMPARE(shown, headings);
    }

    void fingerAnswer() {
        const clitest::Result result = runCli({"finger", "-f", "json", "bob@127.0.0.1"});
        QCOMPARE(result.status, 0);
        bool ok = false;
        const QList<QStringList> rows = clitest::jsonRows(result.out, {"finger_query", "answer"}, &ok);
        QVERIFY(ok);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0], QStringLiteral("bob@127.0.0.1"));
        QVERIFY2(rows[0][1].startsWith("Login: bob\t\t\tName: Bob Tester\r\nNo Plan.\r\n"), qPrintable(rows[0][1]));
        QVERIFY(logged().contains("bob\r\n"));
        // For people the answer alone, as finger(1) prints it.
        const clitest::Result text = runCli({"finger", "bob@127.0.0.1"});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.startsWith("Login: bob\t\t\tName: Bob Tester\nNo Plan.\n"), text.out.constData());
        QVERIFY(!text.out.contains('\r'));
        const clitest::Result report = runCli({"finger", "-f", "report", "bob@127.0.0.1"});
        QVERIFY(
            report.out.contains("Finger Query: bob@127.0.0.1\r\n\r\nLooking Up bob On 127.0.0.1\r\n\r\nLogin: bob"));
        QVERIFY(report.out.contains("\r\nFinger Operation Complete"));
    }

    void queryTimeAndQuote() {
        const clitest::Result time = runCli({"time", "-f", "tsv", "(Test Lab) 127.0.0.1"});
        QCOMPARE(time.status, 0);
        const QList<QStringList> rows = clitest::tsvRows(time.out);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0], QStringLiteral("(Test Lab) 127.0.0.1"));
        QVERIFY2(rows[0][1].contains("2026"), qPrintable(rows[0][1]));

        const clitest::Result timeText = runCli({"time", "127.0.0.1"});
        QCOMPARE(timeText.status, 0);
        const QList<QByteArray> timeLines = timeText.out.split('\n');
        QCOMPARE(timeLines.size(), 3); // header, row, nothing after the last line end
        QVERIFY2(timeLines[0] == "Time Server  Time Returned (UTC)", timeText.out.constData());
        QVERIFY2(timeLines[1].startsWith("127.0.0.1    ") && timeLines[1].contains("2026"), timeText.out.constData());

        const clitest::Result quoteText = runCli({"qod", "127.0.0.1"});
        QCOMPARE(quoteText.status, 0);
        QVERIFY2(quoteText.out.startsWith("\"Quotes, with commas.\" - Test"), quoteText.out.constData());
        QVERIFY(!quoteText.out.contains('\r'));
        const clitest::Result quote = runCli({"qod", "-f", "report", "127.0.0.1"});
        QCOMPARE(quote.status, 0);
        QVERIFY2(quote.out.contains("QoD Server Queried: 127.0.0.1\r\n\r\nQuote: \r\n\"Quotes, with commas.\" - Test"),
                 quote.out.constData());
    }

    // Servers given as IPv6 addresses, bare or in brackets, as the classic clients take them.
    void ipv6Servers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("whois") << QStringList{"whois", "-s", "::1", "example.test"}
                               << QByteArray("[::1]\nDomain Name: EXAMPLE.TEST\n");
        QTest::newRow("whois in brackets")
            << QStringList{"whois", "-s", "[::1]", "example.test"} << QByteArray("Domain Name: EXAMPLE.TEST\n");
        QTest::newRow("finger") << QStringList{"finger", "bob@::1"} << QByteArray("Login: bob\t\t\tName: Bob Tester\n");
        QTest::newRow("finger in brackets")
            << QStringList{"finger", "bob@[0:0:0:0:0:0:0:1]"} << QByteArray("Login: bob\t\t\tName: Bob Tester\n");
        QTest::newRow("qod") << QStringList{"qod", "[::1]"} << QByteArray("\"Quotes, with commas.\" - Test");
        QTest::newRow("time") << QStringList{"time", "-f", "tsv", "::1"} << QByteArray("\n::1\t");
        // A name with IPv6 addresses only; and a name whose IPv4 address refuses, tried next over IPv6.
        QTest::newRow("whois, IPv6-only name") << QStringList{"whois", "-s", "six.query.test", "example.test"}
                                               << QByteArray("Domain Name: EXAMPLE.TEST\n");
        QTest::newRow("whois, IPv4 refused, then IPv6") << QStringList{"whois", "-s", "dual.query.test", "example.test"}
                                                        << QByteArray("Domain Name: EXAMPLE.TEST\n");
        QTest::newRow("whois -6") << QStringList{"whois", "-6", "-s", "dual.query.test", "example.test"}
                                  << QByteArray("Domain Name: EXAMPLE.TEST\n");
        QTest::newRow("finger, IPv6-only name")
            << QStringList{"finger", "bob@six.query.test"} << QByteArray("Login: bob\t\t\tName: Bob Tester\n");
        QTest::newRow("finger, IPv4 refused, then IPv6")
            << QStringList{"finger", "bob@dual.query.test"} << QByteArray("Login: bob\t\t\tName: Bob Tester\n");
        QTest::newRow("qod, IPv6-only name")
            << QStringList{"qod", "six.query.test"} << QByteArray("\"Quotes, with commas.\" - Test");
        QTest::newRow("qod -6") << QStringList{"qod", "-6", "dual.query.test"}
                                << QByteArray("\"Quotes, with commas.\" - Test");
        QTest::newRow("time, IPv4 refused, then IPv6")
            << QStringList{"time", "-f", "tsv", "dual.query.test"} << QByteArray("\ndual.query.test\t");
    }

    // -4 and -6 keep a run to one family: a server of the other family is an unknown host (2).
    void familyOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("whois -4, IPv6-only name")
            << QStringList{"whois", "-4", "-s", "six.query.test", "example.test"} << "veltnt-cli whois: ";
        QTest::newRow("finger -4, IPv6 address")
            << QStringList{"finger", "-4", "bob@::1"} << "veltnt-cli finger: unknown host: ::1";
        QTest::newRow("qod -6, IPv4 address") << QStringList{"qod", "-6", "127.0.0.1"} << "veltnt-cli qod: ";
        QTest::newRow("time -4, IPv6-only name") << QStringList{"time", "-4", "six.query.test"} << "veltnt-cli time: ";
        QTest::newRow("netbios -6") << QStringList{"netbios", "-6", "127.0.0.1"}
                                    << "veltnt-cli netbios: NetBIOS name tables are asked over IPv4 only";
        QTest::newRow("netbios, IPv6 address")
            << QStringList{"netbios", "::1"} << "veltnt-cli netbios: NetBIOS name tables are asked over IPv4 only";
        QTest::newRow("-4 and -6") << QStringList{"qod", "-4", "-6", "127.0.0.1"}
                                   << "veltnt-cli qod: -4 and -6 do not go together";
    }
    void familyOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
    }
    void ipv6Servers() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, answer);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.contains(answer), result.out.constData());
    }

    void netbiosTable() {
        const clitest::Result json = runCli({"netbios", "-f", "json", "127.0.0.1"});
        QCOMPARE(json.status, 0);
        bool ok = false;
        const QList<QStringList> rows = clitest::jsonRows(json.out, {"name", "type", "status", "mac_address"}, &ok);
        QVERIFY(ok);
        QCOMPARE(rows, (QList<QStringList>{{"TESTHOST       <00>", "UNIQUE", "Registered", "02-00-CA-11-AB-1E"},
                                           {"WORKGROUP      <00>", "GROUP", "Registered", "02-00-CA-11-AB-1E"}}));
        const clitest::Result text = runCli({"netbios", "127.0.0.1"});
        QCOMPARE(text.status, 0);
        QCOMPARE(text.out, QByteArray("Name                 Type    Status      MAC Address\n"
                                      "TESTHOST       <00>  UNIQUE  Registered  02-00-CA-11-AB-1E\n"
                                      "WORKGROUP      <00>  GROUP   Registered  02-00-CA-11-AB-1E\n"));
        const clitest::Result report = runCli({"netbios", "-f", "report", "127.0.0.1"});
        QCOMPARE(report.status, 0);
        QVERIFY(report.out.contains("         NetBIOS Machine Name Table\r\n\r\n Name                 Type"));
        QVERIFY(report.out.contains("MAC Address = 02-00-CA-11-AB-1E\r\n"));
    }

    void localinfoRows() {
        const clitest::Result json = runCli({"localinfo", "-f", "json"});
        QCOMPARE(json.status, 0);
        bool ok = false;
        const QList<QStringList> rows = clitest::jsonRows(json.out, {"item", "value"}, &ok);
        QVERIFY(ok);
        QVERIFY(rows.size() > 5);
        // For people an aligned table: the header, then a line per row at least.
        const clitest::Result text = runCli({"localinfo"});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.startsWith("Item "), text.out.constData());
        QVERIFY(text.out.count('\n') >= rows.size() + 1);
        QVERIFY(text.out.contains("\nLocal Hostname  "));
        const clitest::Result report = runCli({"localinfo", "-f", "report"});
        QCOMPARE(report.status, 0);
        QVERIFY(report.out.contains("Output From the Localhost Information Utility...\r\n\r\nItem\tValue\t\r\n"));
        const QList<QStringList> reportRows = clitest::reportRows(report.out, QStringLiteral("Item\t"));
        QCOMPARE(reportRows.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(reportRows[i].value(0), rows[i][0]); // the values may move on between runs (up-time)
    }

    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("report"); // what the page's report shows of it; empty: no report
        QTest::newRow("whois refused") << QStringList{"whois", "-s", "127.0.0.2", "example.test"}
                                       << "veltnt-cli whois: whois query failed: " << QByteArray();
        // The finger page shows why in its result box, so its report does too.
        QTest::newRow("finger refused") << QStringList{"finger", "-f", "report", "bob@127.0.0.2"}
                                        << "veltnt-cli finger: cannot connect to finger server. connection refused"
                                        << QByteArray("Looking Up bob On 127.0.0.2\r\n\r\nCannot Connect to Finger "
                                                      "Server.\r\n");
        QTest::newRow("qod refused") << QStringList{"qod", "127.0.0.2"}
                                     << "veltnt-cli qod: QOD query failed: " << QByteArray();
        QTest::newRow("time refused") << QStringList{"time", "127.0.0.2"}
                                      << "veltnt-cli time: time query failed: " << QByteArray();
        QTest::newRow("finger refused, text")
            << QStringList{"finger", "bob@127.0.0.2"}
            << "veltnt-cli finger: cannot connect to finger server. connection refused" << QByteArray();
        QTest::newRow("netbios refused") << QStringList{"netbios", "127.0.0.2"}
                                         << "veltnt-cli netbios: no name table: " << QByteArray();
        QTest::newRow("netbios silent") << QStringList{"netbios", "--timeout", "300", "127.0.0.3"}
                                        << "veltnt-cli netbios: no answer from 127.0.0.3 within 300 ms" << QByteArray();
    }
    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFETCH(QByteArray, report);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, 1);
        if (report.isEmpty())
            QCOMPARE(result.out, QByteArray());
        else
            QVERIFY2(result.out.contains(report), result.out.constData());
        QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
        QCOMPARE(result.err.count(u'\n'), 1);
    }

    // A host the resolver does not know is exit 2 on every subcommand, as iputils ping has it.
    void unknownHost_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("finger") << QStringList{"finger", "bob@nosuch.invalid"}
                                << "veltnt-cli finger: unknown host: nosuch.invalid\n";
        QTest::newRow("time") << QStringList{"time", "nosuch.invalid"} << "veltnt-cli time: time query failed: ";
        QTest::newRow("qod") << QStringList{"qod", "nosuch.invalid"} << "veltnt-cli qod: QOD query failed: ";
        QTest::newRow("whois") << QStringList{"whois", "-s", "nosuch.invalid", "example.test"}
                               << "veltnt-cli whois: whois query failed: ";
        QTest::newRow("whois report") << QStringList{"whois", "-f", "report", "-s", "nosuch.invalid", "example.test"}
                                      << "veltnt-cli whois: whois query failed: ";
        QTest::newRow("netbios") << QStringList{"netbios", "nosuch.invalid"}
                                 << "veltnt-cli netbios: cannot find the host 'nosuch.invalid'\n";
        QTest::newRow("ping") << QStringList{"ping", "-c1", "nosuch.invalid"}
                              << "veltnt-cli ping: cannot find the host 'nosuch.invalid'\n";
    }
    void unknownHost() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
        QCOMPARE(result.err.count(u'\n'), 1);
    }

    void badUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("finger without @") << QStringList{"finger", "bob"} << "veltnt-cli finger: invalid EMail";
        QTest::newRow("whois no domain") << QStringList{"whois"} << "veltnt-cli whois: no domain given";
        QTest::newRow("whois blank server")
            << QStringList{"whois", "-s", " ", "x"} << "veltnt-cli whois: must specify a hostname or IP address (see";
        QTest::newRow("time no server") << QStringList{"time"} << "veltnt-cli time: no server given";
        QTest::newRow("qod two servers") << QStringList{"qod", "a", "b"} << "veltnt-cli qod: one server only";
        QTest::newRow("localinfo argument")
            << QStringList{"localinfo", "x"} << "veltnt-cli localinfo: takes no arguments, not 'x'";
    }
    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
        QCOMPARE(result.err.count(u'\n'), 1);
    }
};

VELT_PRIVATE_NETWORK_TEST_MAIN(
    QCoreApplication, TestCliQuery,
    (velttest::FileOverlays{
        {QStringLiteral("/etc/hosts"), QByteArray("127.0.0.1 localhost\n127.0.0.11 whois.iana.test\n"
                                                  "127.0.0.12 whois.registry.test\n"
                                                  "127.0.0.13 whois.registrar.test\n127.0.0.14 whois.loop.test\n"
                                                  "127.0.0.15 whois.silent.test\n127.0.0.16 whois.rir.test\n"
                                                  "2001:db8::79 six.query.test\n127.0.0.2 dual.query.test\n"
                                                  "2001:db8::79 dual.query.test\n")},
        {QStringLiteral("/etc/resolv.conf"), QByteArray("nameserver 127.0.0.1\noptions timeout:1 attempts:1\n")}}))
#include "tst_cli_query.moc"
