#include "cli/message_style.h"

#include <QTest>

using namespace velt;

// The window's texts turned into the command line's message style.
class TestMessageStyle : public QObject {
    Q_OBJECT

private slots:
    void styled_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("styled");
        QTest::newRow("title case") << "Must Specify A Hostname or IP Address!"
                                    << "must specify a hostname or IP address";
        QTest::newRow("quoted name kept") << "Could Not Get An Address For Server 'Lab.Example'"
                                          << "could not get an address for server 'Lab.Example'";
        QTest::newRow("double quotes kept") << "Unknown option \"Zz\"."
                                            << "unknown option \"Zz\"";
        QTest::newRow("acronyms and mixed case") << "DNS Server Returned An Error: Name Error (NXDOMAIN)"
                                                 << "DNS server returned an error: name error (NXDOMAIN)";
        QTest::newRow("mixed capitals") << "NetBIOS Name Of An IPv4 Host"
                                        << "NetBIOS name of an IPv4 host";
        QTest::newRow("apostrophe is no quote") << "Can't Reach 'Host'"
                                                << "can't reach 'Host'";
        QTest::newRow("marks between sentences stay") << "No DNS Servers could Be Found! Please Supply One."
                                                      << "no DNS servers could be found! please supply one";
        QTest::newRow("a capital alone names something") << "Takes A Record Type Such As A, MX Or 15"
                                                         << "takes a record type such as A, MX or 15";
        QTest::newRow("our own style keeps its names") << "no vendor names (it comes with Debian's ieee-data package)."
                                                       << "no vendor names (it comes with Debian's ieee-data package)";
        QTest::newRow("option first") << "--type Takes 'x'"
                                      << "--type Takes 'x'";
        QTest::newRow("numbers") << "Winsock Error 10061"
                                 << "winsock error 10061";
        QTest::newRow("already styled") << "no answer from host within 300 ms"
                                        << "no answer from host within 300 ms";
        QTest::newRow("unclosed quote keeps the rest") << "Bad 'Value Here"
                                                       << "bad 'Value Here";
        QTest::newRow("empty") << ""
                               << "";
    }
    void styled() {
        QFETCH(QString, text);
        QFETCH(QString, styled);
        QCOMPARE(message_style::styled(text), styled);
    }
};

QTEST_APPLESS_MAIN(TestMessageStyle)
#include "tst_message_style.moc"
