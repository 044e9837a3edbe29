#pragma once

// Runs the veltnt-cli program as a shell script would, and reads its report and rows back.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

namespace clitest {

struct Result {
    int status = -1;
    QByteArray out;
    QString err;
};

inline Result runCli(const QStringList& arguments, int timeoutMs = 30000, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(VELT_CLI_PATH), arguments);
    if (!process.waitForStarted(5000))
        return {};
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// The table of a page report: the rows after the caption line, up to the first empty line, split
// at the tabs that end every cell.
inline QList<QStringList> reportRows(const QByteArray& report, const QString& captionLineStart) {
    QList<QStringList> rows;
    const QString text = QString::fromLatin1(report);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].startsWith(captionLineStart))
        ++i;
    for (++i; i < lines.size() && !lines[i].isEmpty(); ++i) {
        QStringList cells = lines[i].split(u'\t');
        if (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows.append(cells);
    }
    return rows;
}

// The JSON lines of a run, each an object, as lists of values in the given key order.
inline QList<QStringList> jsonRows(const QByteArray& out, const QStringList& keys, bool* ok) {
    QList<QStringList> rows;
    *ok = true;
    for (const QByteArray& line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject() || doc.object().size() != keys.size()) {
            *ok = false;
            return rows;
        }
        QStringList values;
        for (const QString& key : keys)
            values.append(doc.object().value(key).toString());
        rows.append(values);
    }
    return rows;
}

inline QList<QStringList> tsvRows(const QByteArray& out) {
    QList<QStringList> rows;
    QList<QByteArray> lines = out.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // the caption line first
        if (!lines[i].isEmpty())
            rows.append(QString::fromUtf8(lines[i]).split(u'\t'));
    }
    return rows;
}

} // namespace clitest
