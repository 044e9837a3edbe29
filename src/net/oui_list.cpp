#include "net/oui_list.h"

#include <QFile>

namespace velt {

namespace {

std::optional<quint32> prefixOf(QByteArrayView text) {
    // "08-00-27" or "08:00:27", the first eight characters.
    if (text.size() < 8 || (text[2] != '-' && text[2] != ':') || text[5] != text[2])
        return std::nullopt;
    bool ok = false;
    const QByteArray hex =
        text.first(2).toByteArray() + text.sliced(3, 2).toByteArray() + text.sliced(6, 2).toByteArray();
    const uint value = hex.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

OuiList OuiList::parse(const QByteArray& ouiTxt) {
    static const QByteArray Hex = "(hex)";
    OuiList list;
    for (const QByteArray& raw : ouiTxt.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype hex = line.indexOf(Hex);
        if (hex < 8)
            continue;
        const auto prefix = prefixOf(line);
        if (!prefix || !line.left(hex).mid(8).trimmed().isEmpty())
            continue;
        const QString vendor = QString::fromUtf8(line.mid(hex + Hex.size()).trimmed());
        if (!vendor.isEmpty() && !list.m_vendors.contains(*prefix))
            list.m_vendors.insert(*prefix, vendor);
    }
    return list;
}

std::optional<OuiList> OuiList::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

QString OuiList::vendor(const QString& hardwareAddress) const {
    const auto prefix = prefixOf(hardwareAddress.trimmed().toLatin1());
    return prefix ? m_vendors.value(*prefix) : QString();
}

} // namespace velt
