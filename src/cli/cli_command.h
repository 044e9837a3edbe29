#pragma once

#include "cli/output_format.h"

#include <QCoroTask>
#include <QString>

class QCommandLineParser;

namespace velt {

struct CliSession;

// One subcommand: its options (mirroring the page's inputs, with the page's defaults), the check of
// the values given, and the run over the tool's engine. Exit status: 0 success, 1 the tool ran and
// found a failure, 2 bad usage.
class CliCommand {
public:
    virtual ~CliCommand() = default;

    virtual QString name() const = 0;
    virtual QString summary() const = 0;
    // The positional part of the usage line ("<host>"); empty when there is none.
    virtual QString arguments() const { return QString(); }
    virtual void addOptions(QCommandLineParser& parser) = 0;
    // Reads and checks the values; returns the one-line complaint for bad usage, else empty.
    virtual QString readOptions(const QCommandLineParser& parser) = 0;
    virtual QCoro::Task<int> run(CliSession& session) = 0;
    // What a run prints when no --format is given: the subcommands that stand in for a classic
    // tool print its kind of text, the others the page's report.
    virtual OutputFormat defaultFormat() const { return OutputFormat::Report; }
};

} // namespace velt
