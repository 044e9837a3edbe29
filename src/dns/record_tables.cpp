#include "dns/record_tables.h"

#include <array>
#include <string_view>

namespace velt {

namespace {

struct Slot {
    std::string_view mnemonic;
    std::string_view description;
};

using Table = std::array<Slot, 256>;

struct Entry {
    int number;
    std::string_view mnemonic;
    std::string_view description;
};

constexpr Entry typeEntries[] = {
    {1, "A", "Address"},
    {2, "NS", "Name server"},
    {3, "MD", "Mail destination"},
    {4, "MF", "Mail forwarder"},
    {5, "CNAME", "Canonical name"},
    {6, "SOA", "Start of authority"},
    {7, "MB", "Mailbox domain"},
    {8, "MG", "Mail group member"},
    {9, "MR", "Mail rename domain"},
    {10, "NULL", "Raw data record"},
    {11, "WKS", "Well-known service description"},
    {12, "PTR", "Domain pointer"},
    {13, "HINFO", "Host info"},
    {14, "MINFO", "Mailing list info"},
    {15, "MX", "Mail exchange"},
    {16, "TXT", "Text strings"},
    {17, "RP", "Responsible person"},
    {18, "AFSDB", "AFS database"},
    {19, "X25", "X25 PSDN address"},
    {20, "ISDN", "ISDN address"},
    {21, "RT", "Route through"},
    {22, "NSAP", "NSAP address"},
    {23, "NSAP-PTR", "NSAP-style domain pointer"},
    {24, "SIG", "Security signature"},
    {25, "KEY", "Security key"},
    {26, "PX", "X.400 mail mapping info"},
    {27, "GPOS", "Geographic position"},
    {28, "AAAA", "IPv6 address"},
    {29, "LOC", "Location"},
    {30, "NXT", "Next domain"},
    {33, "SRV", "Location of services"},
    {35, "NAPTR", "Naming authority pointer"},
    {36, "KX", "Key exchange delegation"},
    {100, "UINFO", "User info"},
    {101, "UID", "User ID"},
    {102, "GID", "Group ID"},
    {253, "MAILB", "Mailbox-related records"},
    {254, "MAILA", "Mail agent records"},
    {255, "ANY", "Any type"},
};

constexpr Entry classEntries[] = {
    {1, "IN", "Internet"},
    {3, "CH", "CHAOS"},
    {4, "HS", "Hesiod"},
    {255, "ANY", "Any class"},
};

template <std::size_t N> constexpr Table buildTable(const Entry (&entries)[N]) {
    Table table{};
    for (const Entry& e : entries)
        table[static_cast<std::size_t>(e.number)] = {e.mnemonic, e.description};
    return table;
}

// Built by the compiler, so a lookup works from the first instruction on, on any thread.
constexpr Table typeTable = buildTable(typeEntries);
constexpr Table classTable = buildTable(classEntries);

static_assert(typeTable[1].mnemonic == "A" && typeTable[255].mnemonic == "ANY" && typeTable[0].mnemonic.empty());
static_assert(classTable[4].description == "Hesiod" && classTable[2].mnemonic.empty());

QString text(const Table& table, int number, bool description) {
    if (number < 0 || number > 255)
        return QString();
    const Slot& s = table[static_cast<std::size_t>(number)];
    const std::string_view v = description ? s.description : s.mnemonic;
    return QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size()));
}

} // namespace

QString TypeMnemonic(int type) {
    return text(typeTable, type, false);
}

QString TypeDescription(int type) {
    return text(typeTable, type, true);
}

int TypeFromText(const QString& text) {
    const QString wanted = text.trimmed();
    bool ok = false;
    const int number = wanted.toInt(&ok);
    if (ok)
        return number >= 0 && number <= 65535 ? number : -1;
    for (int type = 0; type <= 255; ++type) {
        const QString mnemonic = TypeMnemonic(type);
        if (!mnemonic.isEmpty() && mnemonic.compare(wanted, Qt::CaseInsensitive) == 0)
            return type;
    }
    return -1;
}

QString ClassMnemonic(int dnsClass) {
    return text(classTable, dnsClass, false);
}

QString ClassDescription(int dnsClass) {
    return text(classTable, dnsClass, true);
}

} // namespace velt
