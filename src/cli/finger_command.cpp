#include "cli/finger_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/result_printer.h"
#include "query/finger_address.h"
#include "query/finger_lookup.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>

namespace velt {

namespace {
// The texts the lookup gives instead of an answer.
const QString UnknownHostText = QStringLiteral("Unknown Host: ");

bool isFailureText(const QString& text) {
    return text.startsWith(UnknownHostText) || text.startsWith(QLatin1String("Cannot Create Socket.")) ||
           text.startsWith(QLatin1String("Cannot Connect to Finger Server.")) ||
           text.startsWith(QLatin1String("Cannot Send Request."));
}
} // namespace

QString FingerCommand::summary() const {
    return QStringLiteral("A user at a host asked about over finger (TCP port 79).");
}

void FingerCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("address"),
                                 QStringLiteral("The user and the host, as an e-mail address: ") + FingerExampleAddress,
                                 QStringLiteral("<user@host>"));
    cli_options::addFamilyOptions(parser);
}

QString FingerCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const auto query = cli_options::single(parser, QStringLiteral("address"), error);
    if (!query)
        return error;
    if (!FingerAddress::parse(*query).valid)
        return FingerFormatMessage().simplified();
    const auto family = cli_options::family(parser, error);
    if (!family)
        return error;
    m_choice = *family;

    m_query = *query;
    return QString();
}

QCoro::Task<int> FingerCommand::run(CliSession& session) {
    const QStringList columns{QStringLiteral("Finger Query"), QStringLiteral("Answer")};
    session.printer.begin(reports::finger(m_query, QString()), columns);
    const FingerAddress address = FingerAddress::parse(m_query);
    session.context.setStatus(QStringLiteral("Looking Up ") + address.user + QStringLiteral(" On ") + address.host);
    QCoro::Task<QString> lookup = FingerLookup(session.context, address.user, address.host, {}, m_choice);
    const QString answer = co_await std::move(lookup);
    // The text of the page's result box.
    const QString text = QStringLiteral("Looking Up ") + address.user + QStringLiteral(" On ") + address.host +
                         QStringLiteral("\r\n\r\n") + answer + QStringLiteral("\r\nFinger Operation Complete");
    const bool failed = isFailureText(answer);
    // For people the server's answer alone, as finger(1) prints it; the report keeps the page's
    // box, failure text and all.
    if (session.printer.format() != OutputFormat::Text)
        session.printer.body(reports::finger(m_query, text), {m_query.trimmed(), answer});
    else if (!failed)
        session.printer.answer(answer);
    if (failed) {
        session.failure(answer.simplified());
        co_return answer.startsWith(UnknownHostText) ? UnknownHostStatus : 1;
    }
    co_return 0;
}

} // namespace velt
