// A finger server's answer read as the lookup reads it: pieces of the sizes its reads bring (taken
// from the input), up to the cap, perhaps ended by the server going silent.

#include "fuzz_input.h"
#include "query/finger_answer.h"
#include "query/finger_lookup.h"

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    // The lookup's own cap, or a small one so that cutting is fuzzed too.
    const uint8_t capChoice = input.byte();
    const qsizetype cap = capChoice < 0x80 ? FingerLimits{}.answerCap : qsizetype(capChoice - 0x80) * 8;
    const bool silent = input.flag();
    FingerAnswer answer(cap);
    QByteArray sent;
    bool reading = true;
    while (reading && input.left() > 0) {
        const QByteArray piece = input.bytes(1 + input.byte() % FingerLimits{}.readSize);
        sent += piece;
        reading = answer.add(piece);
        FUZZ_CHECK(answer.size() <= cap);
    }
    if (reading && silent)
        answer.endSilent(FingerLimits{}.idleTimeoutMs / 1000);
    const QString text = answer.text();
    // What was kept comes first, unchanged, one character per byte; only a note may follow it.
    const qsizetype kept = std::min<qsizetype>(sent.size(), cap);
    FUZZ_CHECK(text.left(kept) == QString::fromLatin1(sent.left(kept)));
    FUZZ_CHECK(text.size() == kept || text.mid(kept).startsWith(QStringLiteral("\r\n[")));
    FUZZ_CHECK(reading || text.size() > kept);
    return 0;
}
