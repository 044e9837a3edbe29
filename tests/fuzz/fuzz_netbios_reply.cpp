// A datagram that came to the NetBIOS window's socket: is it the node-status reply of our request,
// and its name table as text.

#include "fuzz_input.h"
#include "netbios/netbios_module.h"

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const quint16 transactionId = input.word();
    const QByteArray datagram = input.restRaw();
    const bool ours = isNodeStatusReply(datagram, transactionId);
    if (ours)
        FUZZ_CHECK(datagram.size() >= 50);
    // The window asks for the table only of a reply of ours, yet the table reader must stand on its own.
    const std::optional<QString> table = NameTableText(datagram);
    if (!table)
        return 0;
    const qsizetype count = static_cast<uchar>(datagram.at(56));
    FUZZ_CHECK(table->count(QStringLiteral("\r\n")) == count + 7);
    // Names go into the window as they came, but their control characters never do.
    for (qsizetype i = 0; i < table->size(); ++i) {
        const char16_t ch = table->at(i).unicode();
        if (ch < 0x20)
            FUZZ_CHECK((ch == u'\r' && i + 1 < table->size() && table->at(i + 1) == u'\n') ||
                       (ch == u'\n' && i > 0 && table->at(i - 1) == u'\r'));
    }
    return 0;
}
