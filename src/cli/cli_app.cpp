#include "cli/cli_app.h"

#include "cli/cli_command.h"
#include "cli/cli_commands.h"
#include "cli/cli_dialogs.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/message_style.h"
#include "cli/progress_line.h"
#include "cli/result_printer.h"
#include "core/app_info.h"
#include "platform/interrupt_watch.h"

#include <QCommandLineParser>
#include <QCoroTask>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace velt {

namespace {

struct ToolHelp {
    QString name;
    QString summary;
};

// Every tool of the window, also while its subcommand is not built yet, so the help says what
// the program is meant to offer.
const QList<ToolHelp>& tools() {
    static const QList<ToolHelp> list{
        {QStringLiteral("dns"), QStringLiteral("one DNS query of any record type against a chosen server")},
        {QStringLiteral("ipscan"), QStringLiteral("reverse lookups over a run of IPv4 addresses")},
        {QStringLiteral("traceroute"), QStringLiteral("the routers on the way to a host")},
        {QStringLiteral("ping"), QStringLiteral("a series of ICMP echo requests")},
        {QStringLiteral("whois"), QStringLiteral("a domain looked up on a whois server")},
        {QStringLiteral("finger"), QStringLiteral("a user at a host")},
        {QStringLiteral("portscan"), QStringLiteral("a TCP connect scan of a port range")},
        {QStringLiteral("time"), QStringLiteral("the time from an RFC 868 time server")},
        {QStringLiteral("qod"), QStringLiteral("a quote of the day (RFC 865)")},
        {QStringLiteral("localinfo"), QStringLiteral("a report of this machine")},
        {QStringLiteral("netbios"), QStringLiteral("the NetBIOS name table of a host")},
    };
    return list;
}

const QString FormatOption = QStringLiteral("format");

QString formatName(OutputFormat format) {
    switch (format) {
    case OutputFormat::Text:
        return QStringLiteral("text");
    case OutputFormat::Tsv:
        return QStringLiteral("tsv");
    case OutputFormat::Csv:
        return QStringLiteral("csv");
    case OutputFormat::Json:
        return QStringLiteral("json");
    case OutputFormat::Report:
        break;
    }
    return QStringLiteral("report");
}
const QString PaceOption = QStringLiteral("pace");

} // namespace

CliApp::CliApp(QIODevice& out, QIODevice& err, Terminal terminal)
    : m_out(out), m_err(err), m_terminal(terminal), m_program(QStringLiteral("veltnt-cli")),
      m_commands(makeCliCommands()) {}

CliApp::~CliApp() = default;

const QStringList& CliApp::toolNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const ToolHelp& tool : tools())
            n.append(tool.name);
        return n;
    }();
    return names;
}

QString CliApp::helpText() const {
    QString text = QStringLiteral("Usage: %1 [options] <tool> [tool options]\n\n").arg(m_program);
    text += ProductName + QStringLiteral(" from a terminal.\n\nOptions:\n");
    text += QStringLiteral("  -h, --help     Displays this help.\n");
    text += QStringLiteral("  -V, --version  Displays version information.\n\nTools:\n");
    for (const ToolHelp& tool : tools())
        text += QStringLiteral("  %1%2\n").arg(tool.name.leftJustified(12), tool.summary);
    text += QStringLiteral("\n'%1 <tool> --help' tells the options of a tool.\n").arg(m_program);
    return text;
}

int CliApp::usageError(const QString& who, const QString& text) {
    m_err.write(QStringLiteral("%1: %2 (see '%1 --help')\n").arg(who, message_style::styled(text)).toUtf8());
    return 2;
}

int CliApp::run(const QStringList& arguments) {
    if (!arguments.isEmpty())
        m_program = QFileInfo(arguments.constFirst()).fileName();
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("tool"), QStringLiteral("The tool to run."));

    if (!parser.parse(arguments))
        return usageError(m_program, parser.errorText());
    if (parser.isSet(help)) {
        m_out.write(helpText().toUtf8());
        return 0;
    }
    if (parser.isSet(version)) {
        m_out.write((makeAppTitle(ProductName, appVersion()) + u'\n').toUtf8());
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(m_program, QStringLiteral("no tool given"));
    const QString tool = positional.constFirst();
    if (!toolNames().contains(tool))
        return usageError(m_program, QStringLiteral("unknown tool '%1'").arg(tool));
    for (const auto& command : m_commands) {
        if (command->name() == tool)
            return runCommand(*command, positional);
    }
    m_err.write(
        QStringLiteral("%1: the tool '%2' is not available in this version yet\n").arg(m_program, tool).toUtf8());
    return 2;
}

int CliApp::runCommand(CliCommand& command, const QStringList& arguments) {
    const QString who = m_program + u' ' + command.name();
    QCommandLineParser parser;
    // Short options as the classic tools take them: "-c3" is "-c 3", "-nq1" is "-n -q 1".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    const QString defaultFormat = formatName(command.defaultFormat());
    const QCommandLineOption format({QStringLiteral("f"), FormatOption},
                                    QStringLiteral("Output: text (for people), report (the page's saved report), "
                                                   "tsv, csv or json (default: %1).")
                                        .arg(defaultFormat),
                                    QStringLiteral("format"), defaultFormat);
    const QCommandLineOption pace(PaceOption,
                                  QStringLiteral("Run at the window's pace, one request at a time, as the page does."));
    parser.addOption(help);
    parser.addOption(format);
    parser.addOption(pace);
    command.addOptions(parser);

    QStringList withProgram = arguments;
    withProgram[0] = who;
    if (!parser.parse(withProgram))
        return usageError(who, parser.errorText());
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Qt's usage line names the program only; ours names the tool as well.
        text = text.mid(text.indexOf(u'\n') + 1);
        const QString usage = QStringLiteral("Usage: %1 [options]%2\n")
                                  .arg(who, command.arguments().isEmpty() ? QString() : u' ' + command.arguments());
        m_out.write((usage + command.summary() + u'\n' + text).toUtf8());
        return 0;
    }
    const std::optional<OutputFormat> chosen = output_format::parse(parser.value(format));
    if (!chosen)
        return usageError(
            who, QStringLiteral("--format takes text, report, tsv, csv or json, not '%1'").arg(parser.value(format)));
    const QString complaint = command.readOptions(parser);
    if (!complaint.isEmpty())
        return usageError(who, complaint);

    ProgressLine progress(m_err, m_terminal.stderrIsTerminal);
    // A message an engine would show in a box becomes a line on standard error.
    CliDialogs messages(m_err, who);
    messages.setProgress(&progress);
    setDialogs(&messages);
    CliRunContext context(progress, parser.isSet(pace));
    ResultPrinter printer(m_out, *chosen, reportHeaderLine(appVersion(), QDateTime::currentDateTime(), QLocale()));
    printer.setTerminal(m_terminal.stdoutIsTerminal);
    CliSession session{context, printer, progress, m_err, who, m_terminal.descriptorLimit};
    // Ctrl+C stops the run as the page's Stop button does: the rows so far and the closing lines
    // still come out.
    InterruptWatch interrupts;
    QObject::connect(&interrupts, &InterruptWatch::interrupted, &interrupts, [&context] { context.cancel(); });
    const int status = QCoro::waitFor(command.run(session));
    progress.clear();
    printer.finish();
    setDialogs(nullptr);
    return status;
}

} // namespace velt
