// Record presentation: the type and class tables, data texts of every worded type, the dump,
// time-to-live, LOC and response-code texts, and records whose data is shorter than their type.
#include "dns/dns_record.h"
#include "dns/record_tables.h"
#include "dns/record_text.h"

#include <QTest>

using namespace velt;

namespace {

const QString crlf = QStringLiteral("\r\n");

QByteArray name(const char* dotted) {
    QByteArray wire;
    for (const QByteArray& label : QByteArray(dotted).split('.')) {
        if (label.isEmpty())
            continue;
        wire.append(static_cast<char>(label.size())).append(label);
    }
    return wire.append('\0');
}

QByteArray u16(quint16 v) {
    QByteArray b;
    b.append(static_cast<char>(v >> 8)).append(static_cast<char>(v & 0xFF));
    return b;
}
QByteArray u32(quint32 v) {
    return u16(static_cast<quint16>(v >> 16)) + u16(static_cast<quint16>(v & 0xFFFF));
}
QByteArray str(const QByteArray& s) {
    return QByteArray(1, static_cast<char>(s.size())) + s;
}

DnsRecord record(quint16 type, const QByteArray& data, quint16 cls = 1) {
    return DnsRecord::fromRdata(QStringLiteral("host.example"), type, cls, 3600, data);
}

QByteArray locData(quint8 size, quint8 horz, quint8 vert, quint32 lat, quint32 lon, quint32 alt) {
    QByteArray b(1, '\0');
    b.append(static_cast<char>(size)).append(static_cast<char>(horz)).append(static_cast<char>(vert));
    return b + u32(lat) + u32(lon) + u32(alt);
}

} // namespace

class TstRecordText : public QObject {
    Q_OBJECT
private slots:
    void tables_data() {
        QTest::addColumn<bool>("isType");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<QString>("description");
        QTest::newRow("A") << true << 1 << "A"
                           << "Address";
        QTest::newRow("NSAP-PTR") << true << 23 << "NSAP-PTR"
                                  << "NSAP-style domain pointer";
        QTest::newRow("KX") << true << 36 << "KX"
                            << "Key exchange delegation";
        QTest::newRow("ANY type") << true << 255 << "ANY"
                                  << "Any type";
        QTest::newRow("type 0") << true << 0 << ""
                                << "";
        QTest::newRow("type 31") << true << 31 << ""
                                 << "";
        QTest::newRow("type 256") << true << 256 << ""
                                  << "";
        QTest::newRow("type -1") << true << -1 << ""
                                 << "";
        QTest::newRow("IN") << false << 1 << "IN"
                            << "Internet";
        QTest::newRow("CH") << false << 3 << "CH"
                            << "CHAOS";
        QTest::newRow("HS") << false << 4 << "HS"
                            << "Hesiod";
        QTest::newRow("ANY class") << false << 255 << "ANY"
                                   << "Any class";
        QTest::newRow("class 2") << false << 2 << ""
                                 << "";
        QTest::newRow("class 256") << false << 256 << ""
                                   << "";
    }
    void tables() {
        QFETCH(bool, isType);
        QFETCH(int, number);
        QFETCH(QString, mnemonic);
        QFETCH(QString, description);
        // No filling call: the tables answer from the start.
        QCOMPARE(isType ? TypeMnemonic(number) : ClassMnemonic(number), mnemonic);
        QCOMPARE(isType ? TypeDescription(number) : ClassDescription(number), description);
    }

    void tableSizes() {
        int types = 0, classes = 0;
        for (int n = -5; n < 300; ++n) {
            types += !TypeMnemonic(n).isEmpty();
            classes += !ClassMnemonic(n).isEmpty();
            QCOMPARE(TypeMnemonic(n).isEmpty(), TypeDescription(n).isEmpty());
        }
        QCOMPARE(types, 39);
        QCOMPARE(classes, 4);
    }

    void dataText_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        QTest::newRow("A") << 1 << 1 << QByteArray("\xC0\x00\x02\x01", 4) << "192.0.2.1";
        QTest::newRow("NS") << 2 << 1 << name("ns1.example.") << "ns1.example";
        QTest::newRow("CNAME") << 5 << 1 << name("real.example.") << "real.example";
        QTest::newRow("SOA") << 6 << 1
                             << name("ns1.example.") + name("hostmaster.example.") + u32(2024010101) + u32(3600) +
                                    u32(900) + u32(1209600) + u32(86400)
                             << "server: ns1.example" + crlf + "email: hostmaster.example" + crlf +
                                    "serial: 2024010101" + crlf + "refresh: 3600 (1h)" + crlf + "retry: 900 (15m)" +
                                    crlf + "expire: 1209600 (14d)" + crlf + "min ttl: 86400 (1d)";
        QTest::newRow("PTR") << 12 << 1 << name("host.example.") << "host.example";
        QTest::newRow("HINFO") << 13 << 1 << str("VAX-11/780") + str("UNIX")
                               << "cpu: VAX-11/780" + crlf + "os: UNIX" + crlf;
        QTest::newRow("MX") << 15 << 1 << u16(10) + name("mail.example.")
                            << "preference: 10" + crlf + "exchange: mail.example";
        QTest::newRow("TXT one") << 16 << 1 << str("v=spf1 -all") << "v=spf1 -all";
        QTest::newRow("TXT several") << 16 << 1 << str("first") + str("") + str("third")
                                     << "first" + crlf + crlf + "third";
        QTest::newRow("TXT high bytes") << 16 << 1 << str("caf\xE9 \x80") << QString::fromUtf8("café €");
        QTest::newRow("RP") << 17 << 1 << name("admin.example.") + name("info.example.")
                            << "email: admin.example" + crlf + "txt domain: info.example";
        QTest::newRow("root target") << 2 << 1 << QByteArray(1, '\0') << ".";
        QTest::newRow("dot inside a label") << 5 << 1
                                            << QByteArray("\x03"
                                                          "a.b\x07"
                                                          "example\x00",
                                                          13)
                                            << "a\\.b.example";
        // Class other than IN: dumped whatever the type.
        QTest::newRow("A of class CH") << 1 << 3 << QByteArray("\x0A\x00\x00\x01", 4)
                                       << "0A 00 00 01 " + QString(13, ' ') + "....";
        QTest::newRow("ABC of class HS") << 16 << 4 << QByteArray("ABC") << "41 42 43 " + QString(16, ' ') + "ABC";
        QTest::newRow("AAAA") << 28 << 1 << QByteArray::fromHex("20010db8000000000000000000000001")
                              << "20 01 0D B8 00 00 00 00   ..¸...." + crlf + "00 00 00 00 00 00 00 01  ........" +
                                     crlf + QString(25, ' ');
        QTest::newRow("type outside the table")
            << 99 << 1 << QByteArray("hi!") << "68 69 21 " + QString(16, ' ') + "hi!";
        QTest::newRow("no data") << 10 << 1 << QByteArray() << QString(25, ' ');
        QTest::newRow("high bytes in the dump") << 99 << 1 << QByteArray("\x7F\x80\x81\xE9", 4)
                                                << "7F 80 81 E9 " + QString(13, ' ') + QString::fromUtf8(".€.é");
        // Data shorter (or longer) than the type needs: a dump, never fields read past the end.
        QTest::newRow("short A") << 1 << 1 << QByteArray("\x0A\x00\x00", 3) << "0A 00 00 " + QString(16, ' ') + "...";
        QTest::newRow("long A") << 1 << 1 << QByteArray("\x0A\x00\x00\x01\x02", 5)
                                << "0A 00 00 01 02 " + QString(10, ' ') + ".....";
        QTest::newRow("MX name cut") << 15 << 1 << u16(10) + QByteArray("\x04mail", 5)
                                     << "00 0A 04 6D 61 69 6C " + QString(4, ' ') + "...mail";
        QTest::newRow("SOA without times")
            << 6 << 1 << QByteArray("\x00\x00\x00\x00", 4) << "00 00 00 00 " + QString(13, ' ') + "....";
        QTest::newRow("TXT length past end") << 16 << 1
                                             << QByteArray("\x05"
                                                           "ab",
                                                           3)
                                             << "05 61 62 " + QString(16, ' ') + ".ab";
        QTest::newRow("HINFO one string") << 13 << 1 << str("X") << "01 58 " + QString(19, ' ') + ".X";
        QTest::newRow("LOC short") << 29 << 1 << QByteArray(15, '\0')
                                   << "00 00 00 00 00 00 00 00  ........" + crlf + "00 00 00 00 00 00 00 " +
                                          QString(4, ' ') + ".......";
    }
    void dataText() {
        QFETCH(int, type);
        QFETCH(int, cls);
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        const DnsRecord r = record(static_cast<quint16>(type), data, static_cast<quint16>(cls));
        QCOMPARE(RecordDataText(r), text);
        QCOMPARE(r.Data, data);
    }

    void loc_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        const QString pm = QString(QChar(0x00B1));
        const QString deg = QString(QChar(0x00BA));
        const quint32 zero = 2147483648u;
        // 42 21' 43.528" N 71 5' 6.284" W, 1 m size, 10000 m and 10 m precision, -24 m.
        QTest::newRow("north west") << locData(0x12, 0x16, 0x13, zero + 152503528u, zero - 255906284u, 9997600u)
                                    << "version: 0" + crlf + "size: 1m" + crlf + "horzpre: " + pm + "5000m" + crlf +
                                           "vertpre: " + pm + "5m" + crlf + "latitude: 42" + deg + " 21' 43.528\" N" +
                                           crlf + "longitude: 71" + deg + " 5' 6.284\" W" + crlf + "altitude: -24m";
        QTest::newRow("south east") << locData(0x00, 0x11, 0x00, zero - 120000000u, zero + 545012345u, 10000000u)
                                    << "version: 0" + crlf + "size: 0m" + crlf + "horzpre: " + pm + "0.05m" + crlf +
                                           "vertpre: " + pm + "0m" + crlf + "latitude: 33" + deg + " 20' 0.000\" S" +
                                           crlf + "longitude: 151" + deg + " 23' 32.345\" E" + crlf + "altitude: 0m";
        QTest::newRow("high altitude") << locData(0x99, 0x12, 0x12, zero, zero, 10123456u)
                                       << "version: 0" + crlf + "size: 90000000m" + crlf + "horzpre: " + pm + "0.5m" +
                                              crlf + "vertpre: " + pm + "0.5m" + crlf + "latitude: 0" + deg +
                                              " 0' 0.000\" N" + crlf + "longitude: 0" + deg + " 0' 0.000\" E" + crlf +
                                              "altitude: 1234.56m";
    }
    void loc() {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        QCOMPARE(RecordDataText(record(29, data)), text);
    }

    void coordinate_data() {
        QTest::addColumn<quint32>("raw");
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<QString>("text");
        const QString deg = QString(QChar(0x00BA));
        QTest::newRow("42 22 8 N") << quint32(2147483648u + 152528000u) << true << "42" + deg + " 22' 8.000\" N";
        QTest::newRow("1 s south") << quint32(2147483648u - 1000u) << true << "0" + deg + " 0' 1.000\" S";
        QTest::newRow("zero") << quint32(2147483648u) << true << "0" + deg + " 0' 0.000\" N";
        QTest::newRow("1 s west") << quint32(2147483648u - 1000u) << false << "0" + deg + " 0' 1.000\" W";
        QTest::newRow("raw 0") << quint32(0) << false << "596" + deg + " 31' 23.648\" W";
        QTest::newRow("raw max") << quint32(0xFFFFFFFFu) << true << "596" + deg + " 31' 23.647\" N";
    }
    void coordinate() {
        QFETCH(quint32, raw);
        QFETCH(bool, latitude);
        QFETCH(QString, text);
        QCOMPARE(LocCoordinateText(raw, latitude), text);
    }

    void sizes_data() {
        QTest::addColumn<int>("coded");
        QTest::addColumn<float>("meters");
        QTest::newRow("0x12") << 0x12 << 1.0f;
        QTest::newRow("0x16") << 0x16 << 10000.0f;
        QTest::newRow("0x13") << 0x13 << 10.0f;
        QTest::newRow("0x00") << 0x00 << 0.0f;
        QTest::newRow("0x11") << 0x11 << 0.1f;
        QTest::newRow("0x99") << 0x99 << 90000000.0f;
    }
    void sizes() {
        QFETCH(int, coded);
        QFETCH(float, meters);
        QCOMPARE(LocSizeMeters(static_cast<quint8>(coded)), meters);
    }

    void ttl_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("59") << qint64(59) << "59s";
        QTest::newRow("60") << qint64(60) << "1m";
        QTest::newRow("3600") << qint64(3600) << "1h";
        QTest::newRow("86400") << qint64(86400) << "1d";
        QTest::newRow("90061") << qint64(90061) << "1d 1h 1m 1s";
        QTest::newRow("172800") << qint64(172800) << "2d";
        QTest::newRow("86401") << qint64(86401) << "1d 1s";
        QTest::newRow("negative") << qint64(-90061) << "-1d -1h -1m -1s";
        QTest::newRow("largest TTL") << qint64(4294967295LL) << "49710d 6h 28m 15s";
    }
    void ttl() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(TtlText(seconds), text);
    }

    void rcode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Success";
        QTest::newRow("1") << 1 << "Unable to interpret query format";
        QTest::newRow("2") << 2 << "Name server failed";
        QTest::newRow("3") << 3 << "Queried domain does not exist";
        QTest::newRow("4") << 4 << "Name server does not support the requested kind of query";
        QTest::newRow("5") << 5 << "Query refused";
        QTest::newRow("6") << 6 << "Unknown Rcode: 6";
        QTest::newRow("-1") << -1 << "Unknown Rcode: -1";
    }
    void rcode() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(RcodeText(code), text);
    }
};

QTEST_APPLESS_MAIN(TstRecordText)
#include "tst_record_text.moc"
