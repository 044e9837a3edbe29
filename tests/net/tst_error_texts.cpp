#include "net/error_texts.h"
#include "net/winsock_codes.h"

#include <QtTest>

#include <cerrno>
#include <netdb.h>

using namespace velt;

class TstErrorTexts : public QObject {
    Q_OBJECT
private slots:
    void socketErrorText_data();
    void socketErrorText();
    void socketTableHasFiftyOneCodes();
    void queryErrorText_data();
    void queryErrorText();
    void fromErrno_data();
    void fromErrno();
    void fromSocketError_data();
    void fromSocketError();
    void fromResolver_data();
    void fromResolver();
};

void TstErrorTexts::socketErrorText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 10004 << "Interrupted system call.";
    QTest::newRow("capital P") << 10013 << "Permission Denied.";
    QTest::newRow("capital A") << 10014 << "Bad Address.";
    QTest::newRow("capital I") << 10022 << "Invalid Argument.";
    QTest::newRow("apostrophe") << 10049 << "Can't assign requested address.";
    QTest::newRow("colon") << 10059 << "Too many references: can't splice.";
    QTest::newRow("timed out") << 10060 << "Connection timed out.";
    QTest::newRow("refused") << 10061 << "Connection refused.";
    QTest::newRow("no route") << 10065 << "No route to host.";
    QTest::newRow("remote path") << 10071 << "Too many levels of remote in path.";
    QTest::newRow("dll") << 10092 << "Winsock DLL cannot support this application.";
    QTest::newRow("disconnect") << 10101 << "Disconnect.";
    QTest::newRow("host not found") << 11001 << "Host not found.";
    QTest::newRow("last") << 11004 << "Valid name, no data record of requested type.";
    QTest::newRow("gap 10010") << 10010 << "";
    QTest::newRow("zero") << 0 << "";
    QTest::newRow("gap 10072") << 10072 << "";
    QTest::newRow("base") << 10000 << "";
    QTest::newRow("negative") << -1 << "";
    QTest::newRow("after last") << 11005 << "";
}

void TstErrorTexts::socketErrorText() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(SocketErrorText(code), text);
}

void TstErrorTexts::socketTableHasFiftyOneCodes() {
    // Every text ends in a full stop; exactly 51 codes in the whole Windows Sockets range have one.
    int count = 0;
    for (int code = 10000; code <= 11100; ++code) {
        const QString text = SocketErrorText(code);
        if (!text.isEmpty()) {
            ++count;
            QVERIFY2(text.endsWith(u'.'), qPrintable(text));
        }
    }
    QCOMPARE(count, 51);
}

void TstErrorTexts::queryErrorText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("timed out") << 10060 << "Timed out";
    QTest::newRow("address") << 10049 << "Address not available";
    QTest::newRow("reset") << 10054 << "Connection reset";
    QTest::newRow("host unreachable") << 10065 << "Host unreachable";
    QTest::newRow("try again") << 11002 << "Try again";
    QTest::newRow("no data") << 11004 << "No data";
    QTest::newRow("seven") << 7 << "Unknown error: 7";
    QTest::newRow("zero") << 0 << "Unknown error: 0";
    QTest::newRow("negative") << -3 << "Unknown error: -3";
    QTest::newRow("socket-only code") << 10013 << "Unknown error: 10013";
}

void TstErrorTexts::queryErrorText() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(QueryErrorText(code), text);
}

void TstErrorTexts::fromErrno_data() {
    QTest::addColumn<int>("err");
    QTest::addColumn<bool>("datagram");
    QTest::addColumn<int>("code");
    QTest::newRow("none") << 0 << false << 0;
    QTest::newRow("ECONNREFUSED") << ECONNREFUSED << false << 10061;
    QTest::newRow("ECONNREFUSED datagram") << ECONNREFUSED << true << 10054;
    QTest::newRow("EMSGSIZE") << EMSGSIZE << true << 10040;
    QTest::newRow("ENOBUFS") << ENOBUFS << true << 10055;
    QTest::newRow("EPERM datagram") << EPERM << true << 10013;
    QTest::newRow("ETIMEDOUT") << ETIMEDOUT << false << 10060;
    QTest::newRow("ENETUNREACH") << ENETUNREACH << false << 10051;
    QTest::newRow("EHOSTUNREACH") << EHOSTUNREACH << false << 10065;
    QTest::newRow("ECONNRESET") << ECONNRESET << false << 10054;
    QTest::newRow("EADDRINUSE") << EADDRINUSE << false << 10048;
    QTest::newRow("EADDRNOTAVAIL") << EADDRNOTAVAIL << false << 10049;
    QTest::newRow("EINPROGRESS") << EINPROGRESS << false << 10036;
    QTest::newRow("EAGAIN") << EAGAIN << false << 10035;
    QTest::newRow("EACCES") << EACCES << false << 10013;
    QTest::newRow("EPERM") << EPERM << false << 10013;
    QTest::newRow("EMFILE") << EMFILE << false << 10024;
    QTest::newRow("ENOTSOCK") << ENOTSOCK << false << 10038;
    QTest::newRow("EHOSTDOWN") << EHOSTDOWN << false << 10064;
    QTest::newRow("ENOENT has none") << ENOENT << false << 10000;
}

void TstErrorTexts::fromErrno() {
    QFETCH(int, err);
    QFETCH(bool, datagram);
    QFETCH(int, code);
    QCOMPARE(winsockErrorFromErrno(err, datagram ? SocketKind::Datagram : SocketKind::Stream), code);
}

// A Qt socket's error goes through the same mapping, so a refused connection reads the same
// whichever layer met it.
void TstErrorTexts::fromSocketError_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("datagram");
    QTest::addColumn<int>("code");
    QTest::newRow("refused") << int(QAbstractSocket::ConnectionRefusedError) << false << 10061;
    QTest::newRow("refused datagram") << int(QAbstractSocket::ConnectionRefusedError) << true << 10054;
    QTest::newRow("closed by peer") << int(QAbstractSocket::RemoteHostClosedError) << false << 10054;
    QTest::newRow("host not found") << int(QAbstractSocket::HostNotFoundError) << false << 11001;
    QTest::newRow("access") << int(QAbstractSocket::SocketAccessError) << false << 10013;
    QTest::newRow("resources") << int(QAbstractSocket::SocketResourceError) << false << 10055;
    QTest::newRow("timeout") << int(QAbstractSocket::SocketTimeoutError) << false << 10060;
    QTest::newRow("too large") << int(QAbstractSocket::DatagramTooLargeError) << true << 10040;
    QTest::newRow("network") << int(QAbstractSocket::NetworkError) << false << 10051;
    QTest::newRow("in use") << int(QAbstractSocket::AddressInUseError) << false << 10048;
    QTest::newRow("unknown") << int(QAbstractSocket::UnknownSocketError) << false << 10053;
}

void TstErrorTexts::fromSocketError() {
    QFETCH(int, error);
    QFETCH(bool, datagram);
    QFETCH(int, code);
    QCOMPARE(winsockErrorFromSocketError(QAbstractSocket::SocketError(error),
                                         datagram ? SocketKind::Datagram : SocketKind::Stream),
             code);
}

void TstErrorTexts::fromResolver_data() {
    QTest::addColumn<int>("eai");
    QTest::addColumn<int>("sysErrno");
    QTest::addColumn<int>("code");
    QTest::newRow("ok") << 0 << 0 << 0;
    QTest::newRow("EAI_NONAME") << EAI_NONAME << 0 << 11001;
    QTest::newRow("EAI_AGAIN") << EAI_AGAIN << 0 << 11002;
    QTest::newRow("EAI_FAIL") << EAI_FAIL << 0 << 11003;
    QTest::newRow("EAI_NODATA") << EAI_NODATA << 0 << 11004;
    QTest::newRow("EAI_MEMORY") << EAI_MEMORY << 0 << 10055;
    QTest::newRow("EAI_SYSTEM refused") << EAI_SYSTEM << ECONNREFUSED << 10061;
    QTest::newRow("EAI_SYSTEM unknown") << EAI_SYSTEM << 0 << 11003;
}

void TstErrorTexts::fromResolver() {
    QFETCH(int, eai);
    QFETCH(int, sysErrno);
    QFETCH(int, code);
    QCOMPARE(winsockErrorFromResolver(eai, sysErrno), code);
}

QTEST_GUILESS_MAIN(TstErrorTexts)
#include "tst_error_texts.moc"
