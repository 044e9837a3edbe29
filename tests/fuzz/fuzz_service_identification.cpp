// What an open port answered (at most the 2,500 bytes the scan reads) named as a service.

#include "fuzz_input.h"
#include "portscan/service_identification.h"

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(PortAnswerLimit))
        return 0;
    fuzz::Input input(data, size);
    const QByteArray answer = input.restRaw();
    const QString text = identifyService(answer);
    // The guessed name, the separator, and the answer unchanged, one character per byte.
    const qsizetype separator = text.indexOf(QStringLiteral(" - Data: "));
    FUZZ_CHECK(separator > 0);
    FUZZ_CHECK(text.mid(separator + 9) == QString::fromLatin1(answer));
    FUZZ_CHECK(text.left(separator).endsWith(QStringLiteral("Deamon")) ||
               text.left(separator).endsWith(QLatin1Char(')')) ||
               text.left(separator) == QStringLiteral("Unknown Service"));
    return 0;
}
