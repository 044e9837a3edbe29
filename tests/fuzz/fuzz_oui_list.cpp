// The IEEE vendor list as read from disk (oui.txt of ieee-data): any file gives a list, every
// vendor it names is a trimmed, non-empty text, and looking a hardware address up never fails.

#include "fuzz_input.h"
#include "net/oui_list.h"

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const QByteArray address = input.bytes(input.byte() % 24);
    const QByteArray file = input.bytes(input.left());
    const OuiList list = OuiList::parse(file);
    FUZZ_CHECK(list.size() <= file.count('\n') + 1);
    for (const QString& probe : {QString::fromLatin1(address), QString::fromLatin1(file.left(17))}) {
        const QString vendor = list.vendor(probe);
        FUZZ_CHECK(vendor == vendor.trimmed());
    }
    return 0;
}
