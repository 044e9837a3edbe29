#pragma once

#include <QIODevice>
#include <QList>
#include <QString>

namespace velt {

// One question of a DNS batch file.
struct DnsBatchQuestion {
    QString name;
    int type = 1;
};

// What a batch file holds: its questions, or the message that says which line is wrong.
struct DnsBatch {
    QList<DnsBatchQuestion> questions;
    QString error; // empty when every line was read
};

// Reads the questions of a batch file, one "name type" a line (the type optional, `defaultType`
// then; blank lines and lines starting with # skipped). The file is the user's, yet a line quoted
// in a message has its control characters shown, so that a stray escape cannot act on the terminal.
DnsBatch readDnsBatch(QIODevice& file, int defaultType);

} // namespace velt
