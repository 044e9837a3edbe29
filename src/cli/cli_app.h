#pragma once

#include <QIODevice>
#include <QStringList>

#include <memory>
#include <vector>

namespace velt {

class CliCommand;

// The command-line front end: one subcommand per tool, over the same engines as the window but
// without its pace. Exit status 0 on success, 1 when a tool ran and found a failure, 2 on bad usage.
class CliApp {
public:
    struct Terminal {
        bool stderrIsTerminal = false; // a progress line only for a person watching
        bool stdoutIsTerminal = false; // server bytes of a report shown as text, not sent raw
        long descriptorLimit = 1024;   // open descriptors allowed to this process
    };

    CliApp(QIODevice& out, QIODevice& err, Terminal terminal);
    ~CliApp();

    // `arguments` includes the program name first, as argv does.
    int run(const QStringList& arguments);

    // The subcommands, in the order of the window's toolbar.
    static const QStringList& toolNames();

private:
    QString helpText() const;
    int usageError(const QString& who, const QString& text);
    int runCommand(CliCommand& command, const QStringList& arguments);

    QIODevice& m_out;
    QIODevice& m_err;
    Terminal m_terminal;
    QString m_program;
    std::vector<std::unique_ptr<CliCommand>> m_commands;
};

} // namespace velt
