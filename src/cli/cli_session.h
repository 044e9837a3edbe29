#pragma once

#include <QIODevice>
#include <QString>

namespace velt {

class CliRunContext;
class ProgressLine;
class ResultPrinter;

// What a subcommand runs with: the run context, the printer of its results, standard error for
// its failure messages, and the bounds of this process.
struct CliSession {
    CliRunContext& context;
    ResultPrinter& printer;
    ProgressLine& progress;
    QIODevice& err;
    QString program;      // "veltnt-cli ping", the prefix of its messages
    long descriptorLimit; // open descriptors allowed (after raising the soft limit)

    // One line on standard error, after the progress line was taken away.
    void failure(const QString& text);
};

} // namespace velt
