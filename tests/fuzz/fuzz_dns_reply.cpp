// A DNS reply as the resolver parses it, then every text a row and its details window show, for
// every record of every section.

#include "dns/dns_response.h"
#include "dns/record_tables.h"
#include "dns/record_text.h"
#include "fuzz_input.h"

using namespace velt;

namespace {

// The dump's size follows from the data's: 35 characters for each full line of eight bytes (hex,
// blank, characters, CR LF) and a last line of 25 plus its characters.
qsizetype dumpSize(qsizetype bytes) {
    return bytes / 8 * 35 + 25 + bytes % 8;
}

void recordTexts(const DnsRecord& r) {
    const QString data = RecordDataText(r);
    const QString dump = RecordHexDump(r);
    FUZZ_CHECK(dump.size() == dumpSize(r.Data.size()));
    if (r.Class != 1 || !r.DataComplete)
        FUZZ_CHECK(data == dump);
    // The details window's fields.
    const QString type = TypeMnemonic(r.Type) + QStringLiteral(" - ") + TypeDescription(r.Type);
    const QString dnsClass = ClassMnemonic(r.Class) + QStringLiteral(" - ") + ClassDescription(r.Class);
    const QString ttl = QString::number(r.TTL) + QStringLiteral("s (") + TtlText(r.TTL) + QLatin1Char(')');
    FUZZ_CHECK(!type.isEmpty() && !dnsClass.isEmpty() && !ttl.isEmpty());
    // The LOC texts, whatever the record's type: they are pure functions of the raw numbers.
    FUZZ_CHECK(LocSizeMeters(r.Size) >= 0 && LocSizeMeters(r.HorzPre) >= 0 && LocSizeMeters(r.VertPre) >= 0);
    FUZZ_CHECK(!LocCoordinateText(r.Latitude, true).isEmpty());
    FUZZ_CHECK(!LocCoordinateText(r.Longitude, false).isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const std::optional<DnsResponse> response = DnsResponse::fromWire(input.restRaw());
    if (!response)
        return 0;
    FUZZ_CHECK(!RcodeText(response->ResponseCode()).isEmpty());
    for (int section = 1; section <= 3; ++section) {
        const DnsRecordList& list = response->section(section);
        for (int index = 1; index <= list.Count(); ++index)
            recordTexts(list.Item(index));
    }
    return 0;
}
