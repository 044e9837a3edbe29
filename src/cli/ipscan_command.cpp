#include "cli/ipscan_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/result_printer.h"
#include "core/columns.h"
#include "icmp/parallel_reverse_walk.h"
#include "icmp/reverse_walk.h"
#include "net/name_resolution.h"
#include "net/text_helpers.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>

namespace velt {

QString IpscanCommand::summary() const {
    return QStringLiteral("The host names that reverse look-ups find for a run of IPv4 addresses sharing their first "
                          "three octets (no packet goes to the addresses themselves).");
}

void IpscanCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("start-address"), QStringLiteral("First address of the run."),
                                 QStringLiteral("<start-address>"));
    parser.addPositionalArgument(QStringLiteral("end-octet"),
                                 QStringLiteral("Last octet of the last address (default: that of the start)."),
                                 QStringLiteral("[end-octet]"));
    parser.addOption(cli_options::valued({QStringLiteral("p"), QStringLiteral("parallel")},
                                         QStringLiteral("Look-ups in flight at once."), QStringLiteral("n"),
                                         QStringLiteral("64")));
}

QString IpscanCommand::readOptions(const QCommandLineParser& parser) {
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return QStringLiteral("The Starting IP Address Field cannot be blank!");
    if (positional.size() > 2)
        return QStringLiteral("a start address and an end octet only, not '%1'").arg(positional.join(u' '));
    m_start = positional.at(0).trimmed();
    if (m_start.isEmpty())
        return QStringLiteral("The Starting IP Address Field cannot be blank!");
    if (!IsDottedQuad(m_start))
        return QStringLiteral("Invalid IP Address - Retry");
    m_end = positional.size() > 1 ? positional.at(1).trimmed() : TextAfterLast(m_start, QStringLiteral(".")).trimmed();
    if (m_end.isEmpty())
        return QStringLiteral("The Ending IP Address Field cannot be blank!");
    bool ok = false;
    const int end = m_end.toInt(&ok);
    if (!ok || end < 0 || end > 255)
        return QStringLiteral("Invalid IP Address Segment Found (0 To 255 Valid)");
    QString error;
    const auto parallel = cli_options::integer(parser, QStringLiteral("parallel"), 1, 1024, error);
    if (!parallel)
        return error;
    m_parallel = *parallel;
    m_paced = parser.isSet(QStringLiteral("pace"));
    return QString();
}

QCoro::Task<int> IpscanCommand::run(CliSession& session) {
    QStringList columns;
    for (const ColumnSpec& column : columnSet(QStringLiteral("IP Scanner"), 12000))
        columns.append(column.caption);
    const QString prefix = TextBeforeLast(m_start, QStringLiteral("."));
    const int first = TextAfterLast(m_start, QStringLiteral(".")).trimmed().toInt();
    const int last = m_end.toInt();
    session.printer.begin(reports::ipScanner(m_start, prefix + u'.', m_end, ReportTable{columns, {}}), columns);

    int named = 0;
    auto print = [&](const QString& address, const QString& name) {
        if (name != NotFoundText)
            ++named;
        session.printer.row({address, name});
    };
    if (m_paced) {
        ReverseWalk walk;
        walk.onName = print;
        co_await walk.run(session.context, prefix, first, last);
    } else {
        ParallelReverseWalk walk;
        walk.inFlight = m_parallel;
        walk.onName = print;
        co_await walk.run(session.context, prefix, first, last);
    }
    session.context.setStatus(QStringLiteral("Finished Scanning"));
    // Nothing found is what a script asking for names needs to hear.
    co_return named > 0 ? 0 : 1;
}

} // namespace velt
