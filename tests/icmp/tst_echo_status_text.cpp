#include "core/text_services.h"
#include "icmp/echo.h"

#include <QtTest>

using namespace velt;

// Every status code's text as the user reads it, lower case from the layer, title case on screen.
class EchoStatusTexts : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const struct {
            int code;
            const char* text;
            const char* shown;
        } rows[] = {
            {0, "success", "Success"},
            {500, "ping timeout", "Ping Timeout"},
            {-1, "bad IP format", "Bad Ip Format"},
            {11001, "buffer too small", "Buffer Too Small"},
            {11002, "network unreachable", "Network Unreachable"},
            {11003, "host unreachable", "Host Unreachable"},
            {11004, "protocol unreachable", "Protocol Unreachable"},
            {11005, "port unreachable", "Port Unreachable"},
            {11006, "no resources", "No Resources"},
            {11007, "bad option", "Bad Option"},
            {11008, "hardware error", "Hardware Error"},
            {11009, "packet too big", "Packet Too Big"},
            {11010, "request timed out", "Request Timed Out"},
            {11011, "bad request", "Bad Request"},
            {11012, "bad route", "Bad Route"},
            {11013, "ttl expired transit", "Ttl Expired Transit"},
            {11014, "ttl expired reassem", "Ttl Expired Reassem"},
            {11015, "parameter problem", "Parameter Problem"},
            {11016, "source quench", "Source Quench"},
            {11017, "option too big", "Option Too Big"},
            {11018, "bad destination", "Bad Destination"},
            {11019, "address deleted", "Address Deleted"},
            {11020, "special mtu change", "Special Mtu Change"},
            {11021, "mtu change", "Mtu Change"},
            {11022, "unload", "Unload"},
            {11023, "address added", "Address Added"},
            {11050, "general failure", "General Failure"},
            {11255, "pending", "Pending"},
            {11024, "unknown  msg returned", "Unknown  Msg Returned"},
            {11049, "unknown  msg returned", "Unknown  Msg Returned"},
            {11000, "unknown  msg returned", "Unknown  Msg Returned"},
            {1, "unknown  msg returned", "Unknown  Msg Returned"},
            {-2, "unknown  msg returned", "Unknown  Msg Returned"},
        };
        for (const auto& row : rows)
            QTest::newRow(QByteArray::number(row.code).constData())
                << row.code << QString::fromLatin1(row.text) << QString::fromLatin1(row.shown);
    }
    void texts() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(EchoStatusText(code), text);
        QCOMPARE(ProperCase(EchoStatusText(code)), shown);
    }
};

QTEST_GUILESS_MAIN(EchoStatusTexts)
#include "tst_echo_status_text.moc"
