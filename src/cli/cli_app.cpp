#include "cli/cli_app.h"

#include "core/app_info.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace velt {

namespace {

struct ToolHelp {
    QString name;
    QString summary;
};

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

} // namespace

const QStringList& CliApp::toolNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const ToolHelp& tool : tools())
            n.append(tool.name);
        return n;
    }();
    return names;
}

QString CliApp::helpText(const QString& programName) const {
    QString text = QStringLiteral("Usage: %1 [options] <tool> [tool options]\n\n").arg(programName);
    text += ProductName + QStringLiteral(" from a terminal.\n\nOptions:\n");
    text += QStringLiteral("  -h, --help     Displays this help.\n");
    text += QStringLiteral("  -v, --version  Displays version information.\n\nTools:\n");
    for (const ToolHelp& tool : tools())
        text += QStringLiteral("  %1%2\n").arg(tool.name.leftJustified(12), tool.summary);
    return text;
}

int CliApp::run(const QStringList& arguments) {
    const QString program =
        arguments.isEmpty() ? QStringLiteral("veltnt-cli") : QFileInfo(arguments.constFirst()).fileName();
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("tool"), QStringLiteral("The tool to run."));

    if (!parser.parse(arguments)) {
        m_err << program << ": " << parser.errorText() << "\n";
        m_err << "Try '" << program << " --help' for more information.\n";
        return 2;
    }
    if (parser.isSet(help)) {
        m_out << helpText(program);
        return 0;
    }
    if (parser.isSet(version)) {
        m_out << makeAppTitle(ProductName, appVersion()) << "\n";
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        m_err << program << ": no tool given\n";
        m_err << "Try '" << program << " --help' for more information.\n";
        return 2;
    }
    const QString tool = positional.constFirst();
    if (!toolNames().contains(tool)) {
        m_err << program << ": unknown tool '" << tool << "'\n";
        m_err << "Try '" << program << " --help' for more information.\n";
        return 2;
    }
    m_err << program << ": the tool '" << tool << "' is not available in this version yet\n";
    return 2;
}

} // namespace velt
