#include "portscan/service_identification.h"

#include <QtTest>

using namespace velt;

class TstServiceIdentification : public QObject {
    Q_OBJECT
private slots:
    void identify_data();
    void identify();
    void bytesAboveAsciiKept();
    void answerPassedUnchanged();
};

void TstServiceIdentification::identify_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("name"); // what stands before " - Data: "
    QTest::newRow("empty") << QByteArray() << "Unknown Service";
    QTest::newRow("ftp in capitals") << QByteArray("220 host FTPD Server ready\r\n") << "FTP Deamon";
    QTest::newRow("serv-u") << QByteArray("220 Serv-U FTP Server v2.5 ready\r\n") << "FTP Deamon (Serv-U)";
    QTest::newRow("ftp lower case is not rule 1") << QByteArray("220 ftp service ready\r\n") << "Unknown Service";
    QTest::newRow("ftp lower case, later rule") << QByteArray("220 ftp and mail gateway\r\n") << "MAIL Deamon";
    QTest::newRow("web server") << QByteArray("HTTP/1.1 400 Bad Request\r\nServer: nginx\r\n\r\n") << "HTTP Deamon";
    QTest::newRow("apache") << QByteArray("HTTP/1.1 400 Bad Request\r\nServer: Apache/1.3.12\r\n")
                            << "HTTP Deamon (Apache)";
    QTest::newRow("microsoft") << QByteArray("HTTP/1.1 400 Bad Request\r\nServer: Microsoft-IIS/5.0\r\n")
                               << "HTTP Deamon (Microsoft)";
    QTest::newRow("microsoft before apache")
        << QByteArray("HTTP/1.0 200\r\nServer: Apache\r\nX: Microsoft\r\n") << "HTTP Deamon (Microsoft)";
    QTest::newRow("vendor in exact case only") << QByteArray("HTTP/1.0 200\r\nServer: APACHE\r\n") << "HTTP Deamon";
    QTest::newRow("html in any case") << QByteArray("<html><body>hi</body></html>") << "HTTP Deamon";
    QTest::newRow("sendmail") << QByteArray("220 mx ESMTP Sendmail 8.9.3; ready\r\n") << "MAIL Deamon";
    QTest::newRow("microsoft mail") << QByteArray("220 Microsoft Mail Service ready\r\n") << "MAIL Deamon (Microsoft)";
    QTest::newRow("imap") << QByteArray("* OK IMAP4rev1 server ready\r\n") << "IMAP Deamon";
    QTest::newRow("imap microsoft") << QByteArray("* OK Microsoft Exchange IMAP4rev1 server\r\n")
                                    << "IMAP Deamon (Microsoft)";
    QTest::newRow("nntp") << QByteArray("200 news.example.org InterNetNews NNRP server INN 2.2 ready (posting ok)\r\n"
                                        "nntp")
                          << "NNTP Deamon";
    QTest::newRow("irc notice") << QByteArray("NOTICE AUTH :*** Looking up your hostname...\r\n") << "IRC Deamon";
    QTest::newRow("irc notice any case") << QByteArray(":irc.x notice auth :hello\r\n") << "IRC Deamon";
    QTest::newRow("irc throttle") << QByteArray("ERROR: Your host is trying to (re)connect too fast -- throttled\r\n")
                                  << "IRC Deamon";
    QTest::newRow("ftp beats irc") << QByteArray("NOTICE AUTH FTP\r\n") << "FTP Deamon";
    QTest::newRow("mail beats imap") << QByteArray("IMAP and MAIL\r\n") << "MAIL Deamon";
    QTest::newRow("echo of the probe") << PortProbeText << "ECHO Deamon";
    QTest::newRow("echo, first line only") << QByteArray("GET index.html\r\n") << "ECHO Deamon";
    QTest::newRow("unknown") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << "Unknown Service";
}

void TstServiceIdentification::identify() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, name);
    const QString result = identifyService(answer);
    QCOMPARE(result, name + QStringLiteral(" - Data: ") + QString::fromLatin1(answer));
}

void TstServiceIdentification::bytesAboveAsciiKept() {
    const QByteArray answer("220 \xe9t\xe9 \xff\x80 FTP\r\n");
    const QString result = identifyService(answer);
    const QString data = result.mid(QStringLiteral("FTP Deamon - Data: ").size());
    QCOMPARE(data.size(), answer.size());
    QCOMPARE(data.at(4), QChar(0xE9));
    QCOMPARE(data.at(8), QChar(0xFF));
    QCOMPARE(data.at(9), QChar(0x80));
    QVERIFY(!result.contains(QChar(QChar::ReplacementCharacter)));
    // Upper-casing the answer for the tests must not turn a byte above 127 into a match.
    QCOMPARE(identifyService(QByteArray("\xe9mail")), QString::fromLatin1("MAIL Deamon - Data: \xe9mail"));
}

void TstServiceIdentification::answerPassedUnchanged() {
    QByteArray answer(2500, 'z');
    answer.replace(0, 6, "HTTP\r\n");
    answer[100] = '\0';
    const QString result = identifyService(answer);
    QCOMPARE(result.size(), QStringLiteral("HTTP Deamon - Data: ").size() + 2500);
    QVERIFY(result.endsWith(QString::fromLatin1(answer.right(10))));
    QCOMPARE(result.at(QStringLiteral("HTTP Deamon - Data: ").size() + 100), QChar(0));
}

QTEST_GUILESS_MAIN(TstServiceIdentification)
#include "tst_service_identification.moc"
