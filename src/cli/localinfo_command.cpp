#include "cli/localinfo_command.h"

#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/result_printer.h"
#include "core/columns.h"
#include "localinfo/local_report.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>

namespace velt {

QString LocalinfoCommand::summary() const {
    return QStringLiteral("Facts about this machine: names, addresses, adapters, connection, DNS servers, system, "
                          "processor, memory and up-time.");
}

void LocalinfoCommand::addOptions(QCommandLineParser&) {}

QString LocalinfoCommand::readOptions(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("takes no arguments, not '%1'").arg(parser.positionalArguments().join(u' '));
    return QString();
}

QCoro::Task<int> LocalinfoCommand::run(CliSession& session) {
    QStringList columns;
    for (const ColumnSpec& column : columnSet(QStringLiteral("LocalInfo"), 12000))
        columns.append(column.caption);
    session.printer.begin(reports::localInfo(ReportTable{columns, {}}), columns);
    int rows = 0;
    QCoro::Task<> build = buildLocalReport(session.context, LocalReportSources::machine(), [&](const ReportRow& row) {
        ++rows;
        session.printer.row({row.name, row.value});
        return true;
    });
    co_await std::move(build);
    co_return rows > 0 ? 0 : 1;
}

} // namespace velt
