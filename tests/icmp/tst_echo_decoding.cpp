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

QByteArray patched(QByteArray bytes, int offset, quint8 value) {
    bytes[offset] = char(value);
    return bytes;
}

// The IPv6 lab: client 2001:db8:1::2 behind router1 2001:db8:1::1; the target 2001:db8:3::2;
// 2001:db8:4::/64 is routed nowhere.
const IpAddress Target6 = *IpAddress::parse(QStringLiteral("2001:db8:3::2"));
const IpAddress Unrouted6 = *IpAddress::parse(QStringLiteral("2001:db8:4::1"));
const IpAddress Router1Of6 = *IpAddress::parse(QStringLiteral("2001:db8:1::1"));

// Our echo request as it left: ICMPv6 type 128, identifier 0x1234, the sequence, "PING".
QByteArray echoRequest6(quint16 sequence) {
    return QByteArray::fromHex("80000000") + QByteArray::fromHex("1234") + QByteArray(1, char(sequence >> 8)) +
           QByteArray(1, char(sequence & 0xff)) + QByteArrayLiteral("PING");
}

// An ICMPv6 error as a raw ICMPv6 socket hands it over (no IPv6 header of its own): type, code,
// checksum, four bytes of room, then our request's IPv6 header (payload length 12, next header
// 58, hop limit 1, from the client) and our echo request.
QByteArray error6(quint8 type, quint8 code, const IpAddress& destination, quint16 sequence) {
    QByteArray b = QByteArray(1, char(type)) + QByteArray(1, char(code)) +
                   QByteArray::fromHex("0000"
                                       "00000000");
    b += QByteArray::fromHex("60000000"
                             "000c"
                             "3a"
                             "01");
    b += IpAddress::parse(QStringLiteral("2001:db8:1::2"))->bytes();
    b += destination.bytes();
    return b + echoRequest6(sequence);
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
        const auto answer = decodeIncoming(incoming, IcmpSocket::Kind::Raw,
                                           {IpAddress::fromIpv4(destination), 0x1234, quint16(sequence), true});
        if (status == Ignored) {
            QVERIFY(!answer);
            return;
        }
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QCOMPARE(answer->from, IpAddress::fromIpv4(from));
        QCOMPARE(answer->dataSize, dataSize);
    }

    void datagramSocket_data() {
        addDatagramColumns();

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
    void datagramSocket() { checkDatagramRow(IpAddress::fromIpv4(TargetAddress), IpAddress::fromIpv4(Router1Address)); }

    // ICMPv6 on a raw socket: the message without the IPv6 header, errors quoting our IPv6 header
    // and echo request; the sender and hop limit come from the socket, not the bytes.
    void rawSocket6_data() {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("dataSize");

        const QString target = Target6.text();
        const QString unrouted = Unrouted6.text();
        const QByteArray reply = QByteArray::fromHex("8100abcd") + echoRequest6(1).mid(4);
        const QByteArray expired = error6(3, 0, Target6, 2);
        QTest::newRow("echo reply") << reply << target << 1 << 0 << 4;
        QTest::newRow("someone else's echo reply") << patched(reply, 4, 0x43) << target << 1 << Ignored << 0;
        QTest::newRow("reply to another request of ours") << reply << target << 7 << Ignored << 0;
        QTest::newRow("reply with a code") << patched(reply, 1, 1) << target << 1 << Ignored << 0;
        QTest::newRow("our own request looped back") << echoRequest6(1) << target << 1 << Ignored << 0;
        QTest::newRow("an IPv4 echo reply's type") << patched(reply, 0, 0) << target << 1 << Ignored << 0;
        QTest::newRow("hop limit exceeded quoting our request") << expired << target << 2 << 11013 << 0;
        QTest::newRow("reassembly time exceeded") << error6(3, 1, Target6, 2) << target << 2 << 11014 << 0;
        QTest::newRow("time exceeded quoting another request") << expired << target << 5 << Ignored << 0;
        QTest::newRow("time exceeded quoting another program's request")
            << patched(expired, 52, 0x99) << target << 2 << Ignored << 0;
        QTest::newRow("time exceeded for another destination") << expired << unrouted << 2 << Ignored << 0;
        const struct {
            const char* name;
            quint8 type;
            quint8 code;
            int status;
        } kinds[] = {
            {"no route", 1, 0, 11002},
            {"administratively prohibited", 1, 1, 11003},
            {"beyond scope", 1, 2, 11003},
            {"address unreachable", 1, 3, 11003},
            {"port unreachable", 1, 4, 11005},
            {"source address failed policy", 1, 5, 11003},
            {"reject route", 1, 6, 11003},
            {"packet too big", 2, 0, 11009},
            {"parameter problem", 4, 0, 11015},
            {"redirect says nothing of the fate", 137, 0, Ignored},
            {"neighbour advertisement", 136, 0, Ignored},
        };
        for (const auto& kind : kinds)
            QTest::newRow(kind.name) << error6(kind.type, kind.code, Unrouted6, 3) << unrouted << 3 << kind.status << 0;
        QTest::newRow("reply cut inside the ICMPv6 header") << reply.left(7) << target << 1 << Ignored << 0;
        QTest::newRow("empty read") << QByteArray() << target << 1 << Ignored << 0;
        QTest::newRow("error cut inside the quoted IPv6 header") << expired.left(40) << target << 2 << Ignored << 0;
        QTest::newRow("error cut before the quoted sequence") << expired.left(54) << target << 2 << Ignored << 0;
        QTest::newRow("quoted header not IPv6") << patched(expired, 8, 0x45) << target << 2 << Ignored << 0;
        QTest::newRow("quoted packet not ICMPv6") << patched(expired, 14, 17) << target << 2 << Ignored << 0;
    }
    void rawSocket6() {
        QFETCH(QByteArray, packet);
        QFETCH(QString, destination);
        QFETCH(int, sequence);
        QFETCH(int, status);
        QFETCH(int, dataSize);
        IcmpIncoming incoming;
        incoming.bytes = packet;
        incoming.from = status == 0 ? Target6 : Router1Of6;
        incoming.ttl = 62;
        const auto answer = decodeIncoming(incoming, IcmpSocket::Kind::Raw,
                                           {*IpAddress::parse(destination), 0x1234, quint16(sequence), true});
        if (status == Ignored) {
            QVERIFY(!answer);
            return;
        }
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QCOMPARE(answer->from, incoming.from);
        QCOMPARE(answer->dataSize, dataSize);
        QCOMPARE(answer->ttl, 62);
        QCOMPARE(answer->icmpType, int(quint8(packet[0])));
    }

    // ICMPv6 on a datagram socket: replies on the normal queue, errors on the error queue with
    // the kernel's record (origin ICMPv6) and our quoted request.
    void datagramSocket6_data() {
        addDatagramColumns();

        const int icmp = int(IcmpIncoming::Origin::Icmp);
        const int local = int(IcmpIncoming::Origin::Local);
        const QByteArray reply = QByteArray::fromHex("81005e2a8101ee6e50494e47");
        const QByteArray quoted = QByteArray::fromHex("80005f2a8101ee6e50494e47");
        QTest::newRow("echo reply") << false << reply << 0 << 0 << 0 << 0 << 0xee6e << 0 << 4;
        QTest::newRow("reply to another request") << false << reply << 0 << 0 << 0 << 0 << 0xee6f << Ignored << 0;
        QTest::newRow("reply cut short") << false << reply.left(7) << 0 << 0 << 0 << 0 << 0xee6e << Ignored << 0;
        QTest::newRow("an error on the normal queue")
            << false << patched(quoted, 0, 1) << 0 << 0 << 0 << 0 << 0xee6e << Ignored << 0;
        QTest::newRow("hop limit exceeded") << true << quoted << icmp << 3 << 0 << EHOSTUNREACH << 0xee6e << 11013 << 0;
        QTest::newRow("no route") << true << quoted << icmp << 1 << 0 << ENETUNREACH << 0xee6e << 11002 << 0;
        QTest::newRow("administratively prohibited")
            << true << quoted << icmp << 1 << 1 << EACCES << 0xee6e << 11003 << 0;
        QTest::newRow("address unreachable")
            << true << quoted << icmp << 1 << 3 << EHOSTUNREACH << 0xee6e << 11003 << 0;
        QTest::newRow("port unreachable") << true << quoted << icmp << 1 << 4 << ECONNREFUSED << 0xee6e << 11005 << 0;
        QTest::newRow("packet too big") << true << quoted << icmp << 2 << 0 << EMSGSIZE << 0xee6e << 11009 << 0;
        QTest::newRow("error quoting an IPv4 request")
            << true << patched(quoted, 0, 8) << icmp << 3 << 0 << EHOSTUNREACH << 0xee6e << Ignored << 0;
        QTest::newRow("error about another request")
            << true << quoted << icmp << 3 << 0 << EHOSTUNREACH << 0xee6d << Ignored << 0;
        QTest::newRow("error quoting too little")
            << true << quoted.left(6) << icmp << 3 << 0 << EHOSTUNREACH << 0xee6e << Ignored << 0;
        QTest::newRow("local: message too long")
            << true << quoted << local << 0 << 0 << EMSGSIZE << 0xee6e << 11009 << 0;
    }
    void datagramSocket6() { checkDatagramRow(Target6, Router1Of6); }

private:
    // What a datagram socket's row holds, for either family.
    static void addDatagramColumns() {
        QTest::addColumn<bool>("queued");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("errnum");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("dataSize");
    }

    // A datagram socket's row of either family: requests go to `target`, errors come from `router`.
    void checkDatagramRow(const IpAddress& target, const IpAddress& router) {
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
        incoming.from = queued ? router : target;
        const auto answer = decodeIncoming(incoming, IcmpSocket::Kind::Datagram, {target, 0, quint16(sequence), false});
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
