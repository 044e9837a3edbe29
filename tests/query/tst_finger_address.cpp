#include "query/finger_address.h"

#include <QTest>

using namespace velt;

class TestFingerAddress : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("host");
        QTest::newRow("plain") << "root@localhost" << true << "root"
                               << "localhost";
        QTest::newRow("blanks around all and parts") << "  root  @  127.0.0.1  " << true << "root"
                                                     << "127.0.0.1";
        QTest::newRow("no @") << "root" << false << ""
                              << "";
        QTest::newRow("@ first") << "@host" << false << ""
                                 << "";
        QTest::newRow("@ first after blanks") << "   @host" << false << ""
                                              << "";
        QTest::newRow("two @") << "a@b@c" << true << "a"
                               << "b@c";
        QTest::newRow("ends in @") << "root@" << true << "root"
                                   << "";
        QTest::newRow("empty") << "" << false << ""
                               << "";
        QTest::newRow("blank user") << " @x" << false << ""
                                    << "";
        QTest::newRow("user of blanks before @") << "a @ b" << true << "a"
                                                 << "b";
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, user);
        QFETCH(QString, host);
        const FingerAddress parsed = FingerAddress::parse(text);
        QCOMPARE(parsed.valid, valid);
        QCOMPARE(parsed.user, user);
        QCOMPARE(parsed.host, host);
    }
    void formatMessage() {
        QCOMPARE(FingerFormatMessage(),
                 QStringLiteral("Invalid EMail Address Format\r\nUse Format: user@example.org\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestFingerAddress)
#include "tst_finger_address.moc"
