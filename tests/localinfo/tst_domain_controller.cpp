#include "platform/domain_controller.h"

#include <QTest>

using namespace velt;

class TestDomainController : public QObject {
    Q_OBJECT
private slots:
    // The name winbind gives is shown with two leading backslashes; anything that is no plain host
    // name is refused, since it is passed on to `net time`.
    void names_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QByteArray("DC1\n") << "\\\\DC1";
        QTest::newRow("with backslashes") << QByteArray("\\\\dc1.corp.example\n") << "\\\\dc1.corp.example";
        QTest::newRow("empty") << QByteArray("\n") << "";
        QTest::newRow("option-like") << QByteArray("-S evil\n") << "";
        QTest::newRow("shell characters") << QByteArray("dc1;reboot\n") << "";
    }
    void names() {
        QFETCH(QByteArray, output);
        QTEST(domainControllerName(output), "name");
    }

    void times() {
        QCOMPARE(domainControllerTime("Sun Dec 13 01:02:03 2026\n"), QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3)));
        QCOMPARE(domainControllerTime("Mon Jan  5 23:59:59 2026\n"), QDateTime(QDate(2026, 1, 5), QTime(23, 59, 59)));
        QVERIFY(!domainControllerTime("Unable to find a suitable server\n").isValid());
        QVERIFY(!domainControllerTime("").isValid());
    }
};

QTEST_GUILESS_MAIN(TestDomainController)
#include "tst_domain_controller.moc"
