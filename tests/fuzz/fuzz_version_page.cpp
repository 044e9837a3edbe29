// The update check's reading of the maker's version page: whatever the server sent, one character
// per byte as the fetch gives it.

#include "about/update_check.h"
#include "fuzz_input.h"

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const QString page = QString::fromLatin1(input.restRaw());
    const QString running = QStringLiteral("4.2.001");
    const UpdateVerdict verdict = evaluateVersionPage(page, running, DefaultDownloadPageUrl);
    switch (verdict.kind) {
    case UpdateVerdict::Kind::NoInformation:
        FUZZ_CHECK(page.trimmed().isEmpty());
        break;
    case UpdateVerdict::Kind::NoRecord:
        FUZZ_CHECK(verdict.message.isEmpty());
        FUZZ_CHECK(!page.contains(QStringLiteral("VeltNT"), Qt::CaseInsensitive));
        break;
    case UpdateVerdict::Kind::UpToDate:
    case UpdateVerdict::Kind::OutOfDate:
        FUZZ_CHECK(page.contains(QStringLiteral("VeltNT"), Qt::CaseInsensitive));
        FUZZ_CHECK(!verdict.message.isEmpty());
        break;
    }
    // The message quotes the page's fields, never more of the page than it has.
    FUZZ_CHECK(verdict.message.size() <= page.size() + 512);
    return 0;
}
