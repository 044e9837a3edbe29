#include "dns/record_tables.h"

#include <array>

namespace velt {

namespace {

struct Slot {
    QString mnemonic;
    QString description;
};

using Table = std::array<Slot, 256>;

Table& typeTable() {
    static Table table;
    return table;
}

Table& classTable() {
    static Table table;
    return table;
}

const Slot* slot(const Table& table, int number) {
    if (number < 0 || number > 255)
        return nullptr;
    return &table[static_cast<std::size_t>(number)];
}

} // namespace

void InitDnsTables() {
    struct Entry {
        int number;
        const char* mnemonic;
        const char* description;
    };
    static constexpr Entry types[] = {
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
    static constexpr Entry classes[] = {
        {1, "IN", "Internet"},
        {3, "CH", "CHAOS"},
        {4, "HS", "Hesiod"},
        {255, "ANY", "Any class"},
    };
    for (const Entry& e : types)
        typeTable()[static_cast<std::size_t>(e.number)] = {QString::fromLatin1(e.mnemonic),
                                                           QString::fromLatin1(e.description)};
    for (const Entry& e : classes)
        classTable()[static_cast<std::size_t>(e.number)] = {QString::fromLatin1(e.mnemonic),
                                                            QString::fromLatin1(e.description)};
}

QString TypeMnemonic(int type) {
    const Slot* s = slot(typeTable(), type);
    return s ? s->mnemonic : QString();
}

QString TypeDescription(int type) {
    const Slot* s = slot(typeTable(), type);
    return s ? s->description : QString();
}

QString ClassMnemonic(int dnsClass) {
    const Slot* s = slot(classTable(), dnsClass);
    return s ? s->mnemonic : QString();
}

QString ClassDescription(int dnsClass) {
    const Slot* s = slot(classTable(), dnsClass);
    return s ? s->description : QString();
}

} // namespace velt
