#include "netbios/netbios_module.h"

#include <QTest>

using namespace velt;

namespace {

struct NameRecord {
    QByteArray name; // padded to 15 bytes with blanks
    uchar suffix;
    quint16 flags;
};

} // namespace

Q_DECLARE_METATYPE(NameRecord)

namespace {

// A node-status reply: 50 bytes of header and question, TTL and data length, the count, the
// records and the unit id.
QByteArray reply(int announced, const QList<NameRecord>& records, const QByteArray& mac, const QByteArray& tail = {}) {
    QByteArray bytes(50, '\x11');
    bytes.append(QByteArray(6, '\0'));
    bytes.append(static_cast<char>(announced));
    for (const NameRecord& record : records) {
        bytes.append(record.name.leftJustified(15, ' ', true));
        bytes.append(static_cast<char>(record.suffix));
        bytes.append(static_cast<char>(record.flags >> 8));
        bytes.append(static_cast<char>(record.flags & 0xFF));
    }
    return bytes + mac + tail;
}

const QByteArray mac = QByteArray::fromHex("000F1FA00001");
const QString head =
    QStringLiteral("         NetBIOS Machine Name Table\r\n\r\n Name                 Type        Status\r\n") +
    QString(45, QLatin1Char('-')) + QStringLiteral("\r\n");
const QString tailText = QStringLiteral("\r\nMAC Address = 00-0F-1F-A0-00-01\r\n\r\n");

} // namespace

class TestNetBiosModule : public QObject {
    Q_OBJECT
private slots:
    void requestBytes_data() {
        QTest::addColumn<quint16>("id");
        QTest::addColumn<QByteArray>("idBytes");
        QTest::newRow("12345") << quint16(12345) << QByteArray::fromHex("3039");
        QTest::newRow("high byte only") << quint16(0xAB00) << QByteArray::fromHex("AB00");
        QTest::newRow("largest") << quint16(0xFFFF) << QByteArray::fromHex("FFFF");
    }
    void requestBytes() {
        QFETCH(quint16, id);
        QFETCH(QByteArray, idBytes);
        const QByteArray expected = idBytes + QByteArray::fromHex("0010000100000000000020") +
                                    QByteArray("CKAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA") + QByteArray::fromHex("0000210001");
        QCOMPARE(expected.size(), 50);
        QCOMPARE(nodeStatusRequest(id), expected);
    }

    // Only the answer to our own request counts: its id, the response bit, an answer, and that
    // answer a node-status record. Everything else is some other datagram, forged or stale.
    void replyCheck_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("ours");
        // Header of a positive node-status response to id 0x1234, the answer name, type 0x21, class 1.
        const QByteArray good = QByteArray::fromHex("123484000000000100000000") + QByteArray(1, '\x20') +
                                QByteArray("CKAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA") + QByteArray::fromHex("0000210001");
        QCOMPARE(good.size(), 50);
        auto changed = [&](int at, char value) {
            QByteArray bytes = good;
            bytes[at] = value;
            return bytes;
        };
        QTest::newRow("ours") << good << true;
        QTest::newRow("ours with a table") << good + reply(1, {{"A", 0, 0x0400}}, mac).mid(50) << true;
        QTest::newRow("other id") << changed(1, '\x35') << false;
        QTest::newRow("other high id byte") << changed(0, '\x13') << false;
        QTest::newRow("a request, not a response") << changed(2, '\x04') << false;
        QTest::newRow("no answer") << changed(7, '\x00') << false;
        QTest::newRow("name query answer") << changed(47, '\x20') << false;
        QTest::newRow("cut at 49 bytes") << good.left(49) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void replyCheck() {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, ours);
        const QByteArray exact(datagram.constData(), datagram.size());
        QCOMPARE(isNodeStatusReply(exact, 0x1234), ours);
    }

    void hexBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("mac") << mac << "00-0F-1F-A0-00-01";
        QTest::newRow("high bytes") << QByteArray::fromHex("FF80") << "FF-80";
        QTest::newRow("one") << QByteArray::fromHex("0A") << "0A";
        QTest::newRow("none") << QByteArray() << "";
    }
    void hexBytes() {
        QFETCH(QByteArray, bytes);
        QTEST(HexBytes(bytes), "text");
    }

    void nameLines_data() {
        QTest::addColumn<NameRecord>("record");
        QTest::addColumn<QString>("line");
        QTest::newRow("workgroup") << NameRecord{"WORKGROUP", 0x00, 0x8400}
                                   << "WORKGROUP      <00>  GROUP       Registered";
        QTest::newRow("unique permanent")
            << NameRecord{"HOST", 0x20, 0x0600} << "HOST           <20>  UNIQUE      RegisteredPermanent Name";
        QTest::newRow("suffix 0F") << NameRecord{"HOST", 0x0F, 0x0400} << "HOST           <0F>  UNIQUE      Registered";
        QTest::newRow("every state")
            << NameRecord{"X", 0x1D, 0x9E00}
            << "X              <1D>  GROUP       DeRegisteringName ConflictRegisteredPermanent Name";
        QTest::newRow("control characters") << NameRecord{QByteArray("\x01\x02MSBROWSE\x02", 11), 0x01, 0x8400}
                                            << "..MSBROWSE.    <01>  GROUP       Registered";
        QTest::newRow("no state") << NameRecord{"Y", 0x03, 0x0000} << "Y              <03>  UNIQUE      ";
    }
    void nameLines() {
        QFETCH(NameRecord, record);
        QFETCH(QString, line);
        const auto text = NameTableText(reply(1, {record}, mac));
        QVERIFY(text);
        QCOMPARE(*text, head + line + QStringLiteral("\r\n") + tailText);
    }

    // Type word in column 22, status in column 34; the header's words one column further right.
    void columns() {
        const auto text = NameTableText(reply(1, {{"WORKGROUP", 0x00, 0x8400}}, mac));
        QVERIFY(text);
        const QStringList lines = text->split(QStringLiteral("\r\n"));
        QCOMPARE(lines[2].indexOf(QLatin1String("Type")) + 1, 23);
        QCOMPARE(lines[2].indexOf(QLatin1String("Status")) + 1, 35);
        QCOMPARE(lines[4].indexOf(QLatin1String("GROUP"), 15) + 1, 22); // after the name "WORKGROUP"
        QCOMPARE(lines[4].indexOf(QLatin1String("Registered")) + 1, 34);
    }

    void severalNamesAndTail() {
        const auto text =
            NameTableText(reply(2, {{"HOST", 0x00, 0x0400}, {"WORKGROUP", 0x1E, 0x8400}}, mac, QByteArray(46, '\x7F')));
        QVERIFY(text);
        QCOMPARE(*text, head +
                            QStringLiteral("HOST           <00>  UNIQUE      Registered\r\n"
                                           "WORKGROUP      <1E>  GROUP       Registered\r\n") +
                            tailText);
    }

    void noNames() {
        const auto text = NameTableText(reply(0, {}, mac));
        QVERIFY(text);
        QCOMPARE(*text, head + tailText);
    }

    // Anything short of what its own count needs is refused before a byte past its end is read.
    void shortReplies_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("\x30", 1);
        QTest::newRow("header only") << QByteArray(56, '\0');
        QTest::newRow("3 announced, 2 held") << reply(3, {{"A", 0, 0x0400}, {"B", 0, 0x0400}}, mac);
        QTest::newRow("mac cut short") << reply(1, {{"A", 0, 0x0400}}, mac.left(5));
        QTest::newRow("255 announced") << reply(255, {{"A", 0, 0x0400}}, mac);
    }
    void shortReplies() {
        QFETCH(QByteArray, datagram);
        // A copy of exactly the datagram's size, so that the sanitizers see any read past it.
        const QByteArray exact(datagram.constData(), datagram.size());
        QVERIFY(!NameTableText(exact));
    }
};

QTEST_GUILESS_MAIN(TestNetBiosModule)
#include "tst_netbios_module.moc"
