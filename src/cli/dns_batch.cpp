#include "cli/dns_batch.h"

#include "cli/visible_text.h"
#include "dns/record_tables.h"

#include <QRegularExpression>

namespace velt {

DnsBatch readDnsBatch(QIODevice& file, int defaultType) {
    DnsBatch batch;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Every Unicode white space separates, as trimmed() takes it off the ends (NEL, NBSP ...).
        static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
        const QStringList words = line.split(blanks);
        if (words.size() > 2) {
            batch.error = QStringLiteral("line %1 of the batch file is not \"name type\": '%2'")
                              .arg(lineNumber)
                              .arg(visible_text::shown(line, visible_text::Layout::None));
            return batch;
        }
        const int type = words.size() > 1 ? TypeFromText(words.at(1)) : defaultType;
        if (type < 0) {
            batch.error = QStringLiteral("line %1 of the batch file has an unknown record type '%2'")
                              .arg(lineNumber)
                              .arg(visible_text::shown(words.at(1), visible_text::Layout::None));
            return batch;
        }
        batch.questions.append({words.at(0), type});
    }
    return batch;
}

} // namespace velt
