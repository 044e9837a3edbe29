#include "netbios/netbios_module.h"

#include <QStringList>

namespace velt {

namespace {

constexpr qsizetype skippedHeader = 50; // header, answer name, type and class
constexpr qsizetype countField = 7;     // time to live (4), data length (2), number of names (1)
constexpr qsizetype recordSize = 18;
constexpr qsizetype macSize = 6;

const QString crlf = QStringLiteral("\r\n");

} // namespace

QByteArray nodeStatusRequest(quint16 transactionId) {
    QByteArray packet;
    packet.reserve(50);
    packet.append(static_cast<char>(transactionId >> 8));
    packet.append(static_cast<char>(transactionId & 0xFF));
    packet.append("\x00\x10", 2);                      // flags
    packet.append("\x00\x01", 2);                      // one question
    packet.append("\x00\x00\x00\x00\x00\x00", 6);      // no answers, authorities or additionals
    packet.append('\x20');                             // 32 bytes of encoded name follow
    packet.append("CKAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"); // "*" and 15 NULs, each nibble + 'A'
    packet.append('\x00');                             // end of name
    packet.append("\x00\x21", 2);                      // node status
    packet.append("\x00\x01", 2);                      // class Internet
    return packet;
}

bool isNodeStatusReply(const QByteArray& datagram, quint16 transactionId) {
    // Header (12), the answer's encoded name (34), its type and class (4).
    if (datagram.size() < skippedHeader)
        return false;
    const auto byte = [&](qsizetype at) {
        return static_cast<uchar>(datagram[at]);
    };
    const bool sameId = ((byte(0) << 8) | byte(1)) == transactionId;
    const bool response = (byte(2) & 0x80) != 0;
    const bool answered = ((byte(6) << 8) | byte(7)) != 0;
    const bool nodeStatus = byte(46) == 0x00 && byte(47) == 0x21;
    return sameId && response && answered && nodeStatus;
}

QString HexBytes(const QByteArray& bytes) {
    QStringList parts;
    parts.reserve(bytes.size());
    for (const char byte : bytes)
        parts.append(
            QStringLiteral("%1").arg(static_cast<uint>(static_cast<uchar>(byte)), 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(QLatin1Char('-'));
}

std::optional<QString> NameTableText(const QByteArray& reply) {
    if (reply.size() < skippedHeader + countField)
        return std::nullopt;
    const qsizetype count = static_cast<uchar>(reply[skippedHeader + countField - 1]);
    const qsizetype recordsAt = skippedHeader + countField;
    // Every record and the unit id must be inside the datagram before anything is read.
    if (reply.size() < recordsAt + count * recordSize + macSize)
        return std::nullopt;

    QString text = QStringLiteral("         NetBIOS Machine Name Table") + crlf + crlf +
                   QStringLiteral(" Name                 Type        Status") + crlf + QString(45, QLatin1Char('-')) +
                   crlf;
    for (qsizetype r = 0; r < count; ++r) {
        const QByteArray record = reply.mid(recordsAt + r * recordSize, recordSize);
        // One character per byte, as the code page of the time read it; control characters shown as dots.
        for (qsizetype i = 0; i < 15; ++i) {
            const uchar c = static_cast<uchar>(record[i]);
            text += c < 32 ? QLatin1Char('.') : QChar(QLatin1Char(static_cast<char>(c)));
        }
        text += QStringLiteral("<%1>  ")
                    .arg(static_cast<uint>(static_cast<uchar>(record[15])), 2, 16, QLatin1Char('0'))
                    .toUpper();
        const uchar high = static_cast<uchar>(record[16]);
        text += (high & 0x80) ? QStringLiteral("GROUP       ") : QStringLiteral("UNIQUE      ");
        if (high & 0x10)
            text += QStringLiteral("DeRegistering");
        if (high & 0x08)
            text += QStringLiteral("Name Conflict");
        if (high & 0x04)
            text += QStringLiteral("Registered");
        if (high & 0x02)
            text += QStringLiteral("Permanent Name");
        text += crlf;
    }
    text += crlf;
    text +=
        QStringLiteral("MAC Address = ") + HexBytes(reply.mid(recordsAt + count * recordSize, macSize)) + crlf + crlf;
    return text;
}

} // namespace velt
