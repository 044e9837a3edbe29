#include "net/address_text.h"

#include <QStringList>

#include <arpa/inet.h>
#include <cstring>

namespace velt {

std::optional<IpAddress> toolAddress(const QString& text) {
    const qint32 value = InetAddr(text);
    if (value != NoAddress)
        return IpAddress::fromBytes(addressValueToBytes(value));
    const std::optional<IpAddress> parsed = IpAddress::parse(text);
    if (parsed && !parsed->isV4())
        return parsed;
    return std::nullopt;
}

qint32 InetAddr(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    if (bytes.contains('\0'))
        return NoAddress;
    // glibc's inet_addr follows the classic BSD rules the tools were written against.
    return static_cast<qint32>(::inet_addr(bytes.constData()));
}

QString AddressBytesToText(const QString& fourCharacters) {
    QStringList parts;
    for (const QChar c : fourCharacters)
        parts.append(QString::number(c.unicode()));
    return parts.join(QLatin1Char('.'));
}

QString AddressBytesToText(const QByteArray& fourBytes) {
    QStringList parts;
    for (const char c : fourBytes)
        parts.append(QString::number(static_cast<unsigned char>(c)));
    return parts.join(QLatin1Char('.'));
}

QByteArray addressValueToBytes(qint32 address) {
    QByteArray bytes(4, '\0');
    std::memcpy(bytes.data(), &address, 4);
    return bytes;
}

qint32 addressBytesToValue(const QByteArray& fourBytes) {
    qint32 value = NoAddress;
    if (fourBytes.size() == 4)
        std::memcpy(&value, fourBytes.constData(), 4);
    return value;
}

QString addressValueToText(qint32 address) {
    return AddressBytesToText(addressValueToBytes(address));
}

QString TrimAtNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

} // namespace velt
