#pragma once

#include <QStringList>
#include <QTextStream>

namespace velt {

// The command-line front end: one subcommand per tool, over the same engines as the window but
// without its pace. Exit status 0 on success, 1 when a tool ran and found a failure, 2 on bad usage.
class CliApp {
public:
    CliApp(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    // `arguments` includes the program name first, as argv does.
    int run(const QStringList& arguments);

    // The subcommands, in the order of the window's toolbar.
    static const QStringList& toolNames();

private:
    QString helpText(const QString& programName) const;

    QTextStream& m_out;
    QTextStream& m_err;
};

} // namespace velt
