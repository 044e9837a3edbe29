// A query's answer arriving in pieces (the split points come from the input) through the result
// box's text and the line-end fixer.

#include "fuzz_input.h"
#include "query/fix_line_ends.h"
#include "query/result_text.h"

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    // A small cap now and then, so that cutting is fuzzed as well as joining.
    const uint8_t capChoice = input.byte();
    const qsizetype cap = capChoice < 0x80 ? ResultText::DefaultCap : qsizetype(capChoice - 0x80) * 4;
    ResultText result(cap);
    QString whole;
    QString shown;
    while (input.left() > 0) {
        const QString piece = QString::fromLatin1(input.bytes(input.byte() % 64));
        whole += piece;
        shown += result.append(piece);
    }
    shown += result.finish();

    // The box shows exactly the text kept, piece borders or not.
    FUZZ_CHECK(shown == result.text());
    const QString fixed = FixLineEnds(whole);
    FUZZ_CHECK(fixed.size() >= whole.size() && fixed.size() <= 2 * whole.size());
    // Fixing twice changes nothing: a line end already CR LF is left alone.
    FUZZ_CHECK(FixLineEnds(fixed) == fixed);
    if (fixed.size() <= cap) {
        FUZZ_CHECK(!result.capped());
        FUZZ_CHECK(result.text() == fixed);
    } else {
        FUZZ_CHECK(result.capped());
        FUZZ_CHECK(result.text() == fixed.left(cap) + result.capNote());
    }
    return 0;
}
