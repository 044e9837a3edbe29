// A batch file of the command line's dns subcommand, read as the command reads it.

#include "cli/dns_batch.h"
#include "cli/visible_text.h"
#include "fuzz_input.h"

#include <QBuffer>

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    QByteArray bytes = input.restRaw();
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const DnsBatch batch = readDnsBatch(file, 15);
    if (!batch.error.isEmpty()) {
        // The message goes to the terminal: none of the file's control characters may act on it.
        for (const QChar ch : batch.error)
            FUZZ_CHECK(!visible_text::isControl(ch.unicode()));
        return 0;
    }
    FUZZ_CHECK(batch.questions.size() <= bytes.count('\n') + 1);
    for (const DnsBatchQuestion& question : batch.questions) {
        FUZZ_CHECK(!question.name.isEmpty() && !question.name.startsWith(u'#'));
        FUZZ_CHECK(question.type >= 0 && question.type <= 65535);
        for (const QChar ch : question.name)
            FUZZ_CHECK(!ch.isSpace());
    }
    return 0;
}
