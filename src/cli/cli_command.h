#pragma once

#include "cli/output_format.h"

#include <QCoroTask>
#include <QString>

class QCommandLineParser;

namespace velt {

struct CliSession;

// One subcommand: its options (mirroring the page's inputs, with the page's defaults), the check of
// the values given, and the run over the tool's engine. Exit status: 0 success, 1 the tool ran and
// found a failure, 2 bad usage or a host name that does not resolve (as iputils ping).
class CliCommand {
public:
    // The exit status for a host name the resolver does not know, as iputils ping has it.
    static constexpr int UnknownHostStatus = 2;

    virtual ~CliCommand() = default;

    virtual QString name() const = 0;
    virtual QString summary() const = 0;
    // The positional part of the usage line ("<host>"); empty when there is none.
    virtual QString arguments() const { return QString(); }
    virtual void addOptions(QCommandLineParser& parser) = 0;
    // Reads and checks the values; returns the one-line complaint for bad usage, else empty.
    virtual QString readOptions(const QCommandLineParser& parser) = 0;
    virtual QCoro::Task<int> run(CliSession& session) = 0;
    // What a run prints when no --format is given: text for people (a classic tool's own lines
    // where the subcommand stands in for one, else an aligned table).
    virtual OutputFormat defaultFormat() const { return OutputFormat::Text; }
};

} // namespace velt
