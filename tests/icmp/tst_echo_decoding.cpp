#include "icmp/echo_decoder.h"

#include <QtTest>

#include <cerrno>

using namespace velt;

namespace {

// Packets as they came off a raw ICMP socket in the client namespace of the routed lab: our
// request carried identifier 0x1234 and sequence 1 (to 203.0.113.2), 2 (TTL 1, to .2) and 3
// (to the unrouted 203.0.113.200).
const char* const EchoReply = "45000020ed6800003e01916fcb007102c000020200004f3a1234000150494e47";
const char* const TimeExceeded =
    "45c0003cb069000040014594c0000201c00002020b00f4ff0000000045000020590b4000010122cdc0000202"
    "cb007102080047391234000250494e47";
const char* const NetUnreachable =
    "45c0003cb06a000040014593c0000201c00002020300fcff00000000450000208b3a40004001b0d7c00002"
    "02cb0071c8080047381234000350494e47";

constexpr quint32 TargetAddress = 0xcb007102;   // 203.0.113.2
constexpr quint32 UnroutedAddress = 0xcb0071c8; // 203.0.113.200
constexpr quint32 Router1Address = 0xc0000201;  // 192.0.2.1
constexpr int Ignored = -999;

QByteArray patched(const char* hex, int offset, quint8 value) {
    QByteArray bytes = QByteArray::fromHex(hex);
    bytes[offset] = char(value);
    return bytes;
}

} // namespace

// What a packet means for one outstanding request, and which packets must be left alone.
class EchoDecoding : public QObject {
    Q_OBJECT
private slots:
    void rawSocket_data() {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<quint32>("destination");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<int>("status");
        QTest::addColumn<quint32>("from");
        QTest::addColumn<int>("dataSize");

        const QByteArray reply = QByteArray::fromHex(EchoReply);
        const QByteArray expired = QByteArray::fromHex(TimeExceeded);
        const QByteArray unreachable = QByteArray::fromHex(NetUnreachable);
        QTest::newRow("echo reply") << reply << TargetAddress << 1 << 0 << TargetAddress << 4;
        QTest::newRow("someone else's echo reply")
            << patched(EchoReply, 24, 0x43) << TargetAddress << 1 << Ignored << 0u << 0;
        QTest::newRow("reply to another request of ours") << reply << TargetAddress << 7 << Ignored << 0u << 0;
        QTest::newRow("our own request looped back")
            << patched(EchoReply, 20, 8) << TargetAddress << 1 << Ignored << 0u << 0;
        QTest::newRow("time exceeded quoting our request")
            << expired << TargetAddress << 2 << 11013 << Router1Address << 0;
        QTest::newRow("reassembly time exceeded")
            << patched(TimeExceeded, 21, 1) << TargetAddress << 2 << 11014 << Router1Address << 0;
        QTest::newRow("time exceeded quoting another request") << expired << TargetAddress << 5 << Ignored << 0u << 0;
        QTest::newRow("time exceeded quoting another program's request")
            << patched(TimeExceeded, 53, 0x99) << TargetAddress << 2 << Ignored << 0u << 0;
        QTest::newRow("time exceeded for another destination") << expired << UnroutedAddress << 2 << Ignored << 0u << 0;
        QTest::newRow("network unreachable") << unreachable << UnroutedAddress << 3 << 11002 << Router1Address << 0;
        const struct {
            const char* name;
            quint8 type;
            quint8 code;
            int status;
        } kinds[] = {
            {"host unreachable", 3, 1, 11003},
            {"protocol unreachable", 3, 2, 11004},
            {"port unreachable", 3, 3, 11005},
            {"fragmentation needed", 3, 4, 11009},
            {"source route failed", 3, 5, 11012},
            {"host administratively prohibited", 3, 10, 11003},
            {"parameter problem", 12, 0, 11015},
            {"source quench", 4, 0, 11016},
            {"redirect says nothing of the fate", 5, 1, Ignored},
        };
        for (const auto& kind : kinds) {
            QByteArray packet = patched(NetUnreachable, 20, kind.type);
            packet[21] = char(kind.code);
            QTest::newRow(kind.name) << packet << UnroutedAddress << 3 << kind.status
                                     << (kind.status == Ignored ? 0u : Router1Address) << 0;
        }
        QTest::newRow("reply cut inside the ICMP header") << reply.left(26) << TargetAddress << 1 << Ignored << 0u << 0;
        QTest::newRow("reply cut inside the IP header") << reply.left(12) << TargetAddress << 1 << Ignored << 0u << 0;
        QTest::newRow("empty read") << QByteArray() << TargetAddress << 1 << Ignored << 0u << 0;
        QTest::newRow("error cut inside the quoted IP header")
            << expired.left(40) << TargetAddress << 2 << Ignored << 0u << 0;
        QTest::newRow("error cut before the quoted sequence")
            << expired.left(54) << TargetAddress << 2 << Ignored << 0u << 0;
        QTest::newRow("header length beyond the packet")
            << patched(EchoReply, 0, 0x4f) << TargetAddress << 1 << Ignored << 0u << 0;
        QTest::newRow("not IPv4") << patched(EchoReply, 0, 0x65) << TargetAddress << 1 << Ignored << 0u << 0;
    }
    void rawSocket() {
        QFETCH(QByteArray, packet);
        QFETCH(quint32, destination);
        QFETCH(int, sequence);
        QFETCH(int, status);
        QFETCH(quint32, from);
        QFETCH(int, dataSize);
        IcmpIncoming incoming;
        incoming.bytes = packet;
        const auto answer =
            decodeIncoming(incoming, IcmpSocket::Kind::Raw, {destination, 0x1234, quint16(sequence), true});
        if (status == Ignored) {
            QVERIFY(!answer);
            return;
        }
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QCOMPARE(answer->from, from);
        QCOMPARE(answer->dataSize, dataSize);
    }

    void datagramSocket_data() {
        QTest::addColumn<bool>("queued");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("errnum");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("dataSize");

        const int icmp = int(IcmpIncoming::Origin::Icmp);
        const int local = int(IcmpIncoming::Origin::Local);
        // The kernel hands a datagram socket the ICMP message alone, and quotes our request's ICMP
        // header (identifier rewritten to the socket's port) with an error.
        const QByteArray reply = QByteArray::fromHex("0000b1a58101ee6e50494e47");
        const QByteArray quoted = QByteArray::fromHex("0800e9fe8101ee6e50494e47");
        QTest::newRow("echo reply") << false << reply << 0 << 0 << 0 << 0 << 0xee6e << 0 << 4;
        QTest::newRow("reply to another request") << false << reply << 0 << 0 << 0 << 0 << 0xee6f << Ignored << 0;
        QTest::newRow("reply cut short") << false << reply.left(7) << 0 << 0 << 0 << 0 << 0xee6e << Ignored << 0;
        QTest::newRow("ttl expired in transit")
            << true << quoted << icmp << 11 << 0 << EHOSTUNREACH << 0xee6e << 11013 << 0;
        QTest::newRow("network unreachable") << true << quoted << icmp << 3 << 0 << ENETUNREACH << 0xee6e << 11002 << 0;
        QTest::newRow("port unreachable") << true << quoted << icmp << 3 << 3 << ECONNREFUSED << 0xee6e << 11005 << 0;
        QTest::newRow("error about another request")
            << true << quoted << icmp << 11 << 0 << EHOSTUNREACH << 0xee6d << Ignored << 0;
        QTest::newRow("error quoting too little")
            << true << quoted.left(6) << icmp << 11 << 0 << EHOSTUNREACH << 0xee6e << Ignored << 0;
        QTest::newRow("local: message too long")
            << true << quoted << local << 0 << 0 << EMSGSIZE << 0xee6e << 11009 << 0;
    }
    void datagramSocket() {
        QFETCH(bool, queued);
        QFETCH(QByteArray, bytes);
        QFETCH(int, origin);
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(int, errnum);
        QFETCH(int, sequence);
        QFETCH(int, status);
        QFETCH(int, dataSize);
        IcmpIncoming incoming;
        incoming.queuedError = queued;
        incoming.bytes = bytes;
        incoming.origin = IcmpIncoming::Origin(origin);
        incoming.icmpType = type;
        incoming.icmpCode = code;
        incoming.errnum = errnum;
        incoming.from = queued ? Router1Address : TargetAddress;
        const auto answer =
            decodeIncoming(incoming, IcmpSocket::Kind::Datagram, {TargetAddress, 0, quint16(sequence), false});
        if (status == Ignored) {
            QVERIFY(!answer);
            return;
        }
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QCOMPARE(answer->from, incoming.from);
        QCOMPARE(answer->dataSize, dataSize);
    }
};

QTEST_GUILESS_MAIN(EchoDecoding)
#include "tst_echo_decoding.moc"
