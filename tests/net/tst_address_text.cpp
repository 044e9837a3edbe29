#include "net/address_text.h"
#include "net/service_port.h"

#include <QtTest>

#include <cstring>

using namespace velt;

// Address texts and values, and the service-port lookup over the system's services database.
class TstAddressText : public QObject {
    Q_OBJECT
private slots:
    void inetAddr_data();
    void inetAddr();
    void valueIsNetworkOrder();
    void bytesToText_data();
    void bytesToText();
    void trimAtNul_data();
    void trimAtNul();
    void servicePort_data();
    void servicePort();
    void fingerBytesInMemory();
    void serviceNames_data();
    void serviceNames();
};

void TstAddressText::inetAddr_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dotted"); // "" for no address
    QTest::newRow("plain") << "192.168.1.20"
                           << "192.168.1.20";
    QTest::newRow("broadcast is no address") << "255.255.255.255"
                                             << "";
    QTest::newRow("zero") << "0.0.0.0"
                          << "0.0.0.0";
    QTest::newRow("octal part") << "010.0.0.1"
                                << "8.0.0.1";
    QTest::newRow("hex part") << "0x7f.0.0.1"
                              << "127.0.0.1";
    QTest::newRow("three parts") << "10.1.258"
                                 << "10.1.1.2";
    QTest::newRow("one number") << "16909060"
                                << "1.2.3.4";
    QTest::newRow("trailing blank") << "1.2.3.4 "
                                    << "1.2.3.4";
    QTest::newRow("name") << "localhost"
                          << "";
    QTest::newRow("256") << "1.2.3.256"
                         << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("embedded nul") << QString::fromLatin1("1.2.3.4\0x", 9) << "";
}

void TstAddressText::inetAddr() {
    QFETCH(QString, text);
    QFETCH(QString, dotted);
    const qint32 value = InetAddr(text);
    if (dotted.isEmpty())
        QCOMPARE(value, NoAddress);
    else
        QCOMPARE(addressValueToText(value), dotted);
}

void TstAddressText::valueIsNetworkOrder() {
    // The first byte of the dotted form sits in the lowest memory byte.
    const qint32 value = InetAddr(QStringLiteral("1.2.3.4"));
    unsigned char bytes[4];
    std::memcpy(bytes, &value, 4);
    QCOMPARE(int(bytes[0]), 1);
    QCOMPARE(int(bytes[3]), 4);
    QCOMPARE(addressBytesToValue(addressValueToBytes(value)), value);
}

void TstAddressText::bytesToText_data() {
    QTest::addColumn<QString>("chars");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QString::fromLatin1("\x0a\x00\x00\x01", 4) << "10.0.0.1";
    QTest::newRow("high bytes") << QString::fromLatin1("\xff\x80\xc0\xa8", 4) << "255.128.192.168";
}

void TstAddressText::bytesToText() {
    QFETCH(QString, chars);
    QFETCH(QString, expected);
    QCOMPARE(AddressBytesToText(chars), expected);
    QCOMPARE(AddressBytesToText(chars.toLatin1()), expected);
}

void TstAddressText::trimAtNul_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "abc"
                          << "abc";
    QTest::newRow("middle") << QString::fromLatin1("ab\0cd", 5) << "ab";
    QTest::newRow("first") << QString::fromLatin1("\0cd", 3) << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstAddressText::trimAtNul() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TrimAtNul(text), expected);
}

void TstAddressText::servicePort_data() {
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("hostOrder"); // -1 for "none"
    QTest::newRow("finger") << "finger"
                            << "TCP" << 79;
    QTest::newRow("http") << "http"
                          << "TCP" << 80;
    QTest::newRow("number") << "8080"
                            << "TCP" << 8080;
    QTest::newRow("unknown name") << "no-such-service-velt"
                                  << "TCP" << -1;
    QTest::newRow("zero") << "0"
                          << "TCP" << -1;
    QTest::newRow("empty") << ""
                           << "TCP" << -1;
}

void TstAddressText::servicePort() {
    if (!QFile::exists(QStringLiteral("/etc/services")))
        QSKIP("no services database (/etc/services, Debian package netbase)");
    QFETCH(QString, service);
    QFETCH(QString, protocol);
    QFETCH(int, hostOrder);
    const qint16 port = GetServicePort(service, protocol);
    if (hostOrder < 0) {
        QCOMPARE(port, qint16(-1));
        return;
    }
    const quint16 raw = static_cast<quint16>(port);
    unsigned char bytes[2];
    std::memcpy(bytes, &raw, 2);
    QCOMPARE(int(bytes[0]) * 256 + int(bytes[1]), hostOrder);
    QCOMPARE(int(servicePortHostOrder(service, protocol)), hostOrder);
}

void TstAddressText::fingerBytesInMemory() {
    if (!QFile::exists(QStringLiteral("/etc/services")))
        QSKIP("no services database (/etc/services, Debian package netbase)");
    const qint16 port = GetServicePort(QStringLiteral("finger"), QStringLiteral("TCP"));
    unsigned char bytes[2];
    std::memcpy(bytes, &port, 2);
    QCOMPARE(int(bytes[0]), 0x00);
    QCOMPARE(int(bytes[1]), 0x4F);
}

void TstAddressText::serviceNames_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("name");
    QTest::newRow("http") << 80 << "http";
    QTest::newRow("ssh") << 22 << "ssh";
    QTest::newRow("echo") << 7 << "echo";
    QTest::newRow("tcpmux") << 1 << "tcpmux";
    QTest::newRow("unlisted") << 3 << "";
}

void TstAddressText::serviceNames() {
    if (!QFile::exists(QStringLiteral("/etc/services")))
        QSKIP("no services database (/etc/services, Debian package netbase)");
    QFETCH(int, port);
    QFETCH(QString, name);
    QCOMPARE(serviceNameForPort(static_cast<quint16>(port)), name);
}

QTEST_GUILESS_MAIN(TstAddressText)
#include "tst_address_text.moc"
