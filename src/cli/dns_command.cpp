#include "cli/dns_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/dns_batch.h"
#include "cli/result_printer.h"
#include "core/columns.h"
#include "dns/dns_address_converter.h"
#include "dns/dns_resolver.h"
#include "dns/pipelined_queries.h"
#include "dns/record_tables.h"
#include "dns/record_text.h"
#include "net/error_texts.h"
#include "net/ip_address.h"
#include "net/text_helpers.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>
#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

namespace velt {

namespace {

constexpr int ClassIn = 1;

QStringList pageColumns() {
    QStringList columns;
    for (const ColumnSpec& column : columnSet(QStringLiteral("DNS"), 12000))
        columns.append(column.caption);
    return columns;
}

constexpr quint16 TypeAAAA = 28;

// A record's data as the command line shows it: an IPv6 address (AAAA) in its canonical text, as
// dig prints it, where the page shows the bytes; everything else as the page shows it.
QString dataText(const DnsRecord& record) {
    if (record.Type == TypeAAAA && record.Data.size() == 16)
        return IpAddress::fromBytes(record.Data)->text();
    return RecordDataText(record);
}

// The rows of a reply in the page's order: answers, authority, additional. `pageData`: the data
// texts of the page (for its report).
QList<QStringList> replyRows(const DnsResponse& response, bool pageData) {
    QList<QStringList> rows;
    for (int section = 1; section <= 3; ++section) {
        const DnsRecordList& list = response.section(section);
        for (int index = 1; index <= list.Count(); ++index) {
            const DnsRecord record = list.Item(index);
            rows.append({record.Name, TypeMnemonic(record.Type), pageData ? RecordDataText(record) : dataText(record)});
        }
    }
    return rows;
}

// The text that says what went wrong with a query, or the empty text when nothing did.
QString failureText(const DnsResolver::Outcome& outcome) {
    if (outcome.error != 0)
        return QStringLiteral("Query Failed: ") + QueryErrorText(outcome.error);
    if (outcome.response.ResponseCode() != 0)
        return QStringLiteral("DNS Server Returned An Error: ") + RcodeText(outcome.response.ResponseCode());
    return QString();
}

// The page asks an address's host name instead of the address itself (an IPv6 address: its
// ip6.arpa name).
QString queryNameFor(const QString& typed) {
    return DnsAddressConverter().QueryName(typed);
}

// Why no server could be asked: a link-local address typed without its zone says what is missing.
QString serverFailure(const QString& typed) {
    if (const std::optional<IpAddress> address = IpAddress::parse(typed); address && address->needsZone())
        return QStringLiteral("link-local server '%1' needs its zone, as %1%eth0").arg(address->text());
    return QStringLiteral("Could Not Get An Address For Server '") + typed + u'\'';
}

// The server of a run, looked up off the main thread.
QFuture<std::optional<IpAddress>> serverLater(const QString& typed, AddressChoice choice) {
    return QtConcurrent::run([typed, choice] { return DnsAddressConverter().ResolveServer(typed, choice); });
}

QString typeText(int type) {
    const QString mnemonic = TypeMnemonic(type);
    return mnemonic.isEmpty() ? QString::number(type) : mnemonic;
}

} // namespace

QString DnsCommand::summary() const {
    return QStringLiteral("A DNS query of any record type to a chosen server; every record of the answer, authority "
                          "and additional sections is listed.");
}

void DnsCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("name"),
                                 QStringLiteral("Domain or host name to ask about (an IPv4 address asks for its host "
                                                "name's records)."),
                                 QStringLiteral("<name>"));
    parser.addOption(cli_options::valued({QStringLiteral("t"), QStringLiteral("type")},
                                         QStringLiteral("Record type, as a mnemonic (A, MX, SOA ...) or a number."),
                                         QStringLiteral("type"), QStringLiteral("A")));
    parser.addOption(cli_options::valued({QStringLiteral("s"), QStringLiteral("server")},
                                         QStringLiteral("DNS server to ask (default: the first of this machine's)."),
                                         QStringLiteral("host"), QString()));
    parser.addOption(cli_options::valued({QStringLiteral("port")}, QStringLiteral("Port of the DNS server."),
                                         QStringLiteral("port"), QStringLiteral("53")));
    parser.addOption(cli_options::valued({QStringLiteral("timeout")},
                                         QStringLiteral("Wait for each reply, in milliseconds."), QStringLiteral("ms"),
                                         QStringLiteral("5000")));
    parser.addOption(cli_options::valued({QStringLiteral("b"), QStringLiteral("batch")},
                                         QStringLiteral("Ask every question of a file, one \"name type\" a line (type "
                                                        "optional; blank lines and lines starting with # skipped), "
                                                        "pipelined over one socket; - reads standard input."),
                                         QStringLiteral("file"), QString()));
    parser.addOption(cli_options::valued({QStringLiteral("x"), QStringLiteral("reverse")},
                                         QStringLiteral("Ask for the name of an IPv4 or IPv6 address (a PTR query of "
                                                        "its in-addr.arpa or ip6.arpa name), as dig's reverse "
                                                        "look-up does."),
                                         QStringLiteral("address"), QString()));
    parser.addOption(QCommandLineOption({QStringLiteral("short")},
                                        QStringLiteral("Print the data of the answer's records only, one a line, as "
                                                       "dig +short.")));
    parser.addOption(cli_options::valued({QStringLiteral("p"), QStringLiteral("parallel")},
                                         QStringLiteral("Batch questions outstanding at once."), QStringLiteral("n"),
                                         QStringLiteral("64")));
    cli_options::addFamilyOptions(parser);
}

QString DnsCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    m_type = TypeFromText(parser.value(QStringLiteral("type")));
    if (m_type < 0)
        return QStringLiteral("--type takes a record type such as A, MX or 15, not '%1'")
            .arg(parser.value(QStringLiteral("type")));
    const auto port = cli_options::integer(parser, QStringLiteral("port"), 1, 65535, error);
    if (!port)
        return error;
    const auto timeout = cli_options::integer(parser, QStringLiteral("timeout"), 1, 600000, error);
    if (!timeout)
        return error;
    const auto parallel = cli_options::integer(parser, QStringLiteral("parallel"), 1, 4096, error);
    if (!parallel)
        return error;
    m_port = *port;
    m_timeoutMs = *timeout;
    m_parallel = *parallel;
    const auto family = cli_options::family(parser, error);
    if (!family)
        return error;
    m_choice = *family;
    m_server = parser.value(QStringLiteral("server"));
    const QString complaint = readQuestion(parser);
    if (!complaint.isEmpty())
        return complaint;
    if (m_server.trimmed().isEmpty()) {
        // The machine's first server of the family asked for; by default its first IPv4 server,
        // as the page takes it, else its first IPv6 one.
        std::optional<IpAddress> first;
        for (const IpAddress& address : DnsResolver::systemServerAddressesFrom()) {
            const bool wanted =
                m_choice == AddressChoice::PreferV4 || address.isV4() == (m_choice == AddressChoice::V4Only);
            if (wanted && (!first || (address.isV4() && !first->isV4())))
                first = address;
        }
        if (!first)
            return QStringLiteral("No DNS Servers could Be Found! Please Supply One.");
        m_server = first->text();
    }
    return QString();
}

QString DnsCommand::readQuestion(const QCommandLineParser& parser) {

    m_batchFile = parser.value(QStringLiteral("batch"));
    const QStringList positional = parser.positionalArguments();
    if (!m_batchFile.isEmpty()) {
        if (!positional.isEmpty())
            return QStringLiteral("a name and --batch do not go together");
        QFile file;
        const bool opened = m_batchFile == QLatin1String("-")
                                ? file.open(stdin, QIODevice::ReadOnly)
                                : (file.setFileName(m_batchFile), file.open(QIODevice::ReadOnly));
        if (!opened)
            return QStringLiteral("cannot read the batch file '%1': %2").arg(m_batchFile, file.errorString());
        DnsBatch batch = readDnsBatch(file, m_type);
        if (!batch.error.isEmpty())
            return batch.error;
        m_batch = std::move(batch.questions);
        return QString();
    }
    // As dig: "@server" names the server, and a word after the name that is a record type asks
    // for that type.
    QStringList words;
    for (const QString& word : positional) {
        if (word.startsWith(u'@') && word.size() > 1)
            m_server = word.mid(1);
        else
            words.append(word);
    }
    if (words.size() == 2 && !parser.isSet(QStringLiteral("type")) && TypeFromText(words.at(1)) >= 0)
        m_type = TypeFromText(words.takeLast());
    m_short = parser.isSet(QStringLiteral("short"));
    m_pageName = !m_short && parser.value(QStringLiteral("format")) == QLatin1String("report");
    if (parser.isSet(QStringLiteral("reverse"))) {
        const QString typed = parser.value(QStringLiteral("reverse")).trimmed();
        const std::optional<IpAddress> address = IpAddress::parse(typed);
        if (!address)
            return QStringLiteral("-x takes an IPv4 or IPv6 address, not '%1'").arg(typed);
        if (!words.isEmpty())
            return QStringLiteral("a name and -x do not go together");
        m_name = address->reverseZoneName();
        m_type = 12; // PTR
        m_pageName = false;
        return QString();
    }
    if (words.isEmpty())
        return QStringLiteral("Please Specify A Domain or Hostname To Query For");
    if (words.size() > 1)
        return QStringLiteral("one name only, not '%1'").arg(words.join(u' '));
    m_name = words.constFirst();
    if (m_name.isEmpty())
        return QStringLiteral("Please Specify A Domain or Hostname To Query For");
    return QString();
}

QCoro::Task<int> DnsCommand::run(CliSession& session) {
    if (!m_batchFile.isEmpty()) {
        const int status = co_await runBatch(session);
        co_return status;
    }
    const int status = co_await runOne(session);
    co_return status;
}

QCoro::Task<int> DnsCommand::runOne(CliSession& session) {
    const QStringList columns = pageColumns();
    if (!m_short)
        session.printer.begin(reports::dns(m_name, m_server, ReportTable{columns, {}}), columns);
    QString name = m_name;
    // The page asks an address's host name instead of the address; its report keeps that.
    const std::optional<IpAddress> typedAddress = IpAddress::parse(m_name);
    if (m_pageName && typedAddress && !typedAddress->isV4()) {
        name = typedAddress->reverseZoneName();
    } else if (m_pageName && !NormalizeAddress(m_name).isEmpty()) {
        session.context.setStatus(QStringLiteral("Finding Hostname..."));
        QFuture<QString> nameLookup = QtConcurrent::run(&queryNameFor, m_name);
        name = co_await nameLookup;
    }
    // The server as the page finds it: an IPv4 address or a name with one, else IPv6 (-4/-6 choose).
    QFuture<std::optional<IpAddress>> serverLookup = serverLater(m_server, m_choice);
    const std::optional<IpAddress> server = co_await serverLookup;
    if (!server) {
        session.failure(serverFailure(m_server));
        co_return UnknownHostStatus;
    }
    session.context.setStatus(QStringLiteral("Sending Query..."));
    const quint16 port = static_cast<quint16>(m_port);
    const int timeout = m_timeoutMs;
    const quint16 type = static_cast<quint16>(m_type);
    const IpAddress serverAddress = *server;
    QFuture<DnsResolver::Outcome> query =
        QtConcurrent::run([=] { return DnsResolver::run(serverAddress, port, timeout, name, type, ClassIn); });
    const DnsResolver::Outcome outcome = co_await query;
    if (outcome.error != 0) {
        // As dig: 9 when no server answered.
        session.failure(failureText(outcome));
        co_return NoReplyStatus;
    }
    session.context.setStatus(QStringLiteral("Retrieving Results..."));
    if (m_short) {
        const DnsRecordList& answers = outcome.response.section(1);
        for (int index = 1; index <= answers.Count(); ++index)
            session.printer.line(dataText(answers.Item(index)));
    } else if (outcome.response.ResponseCode() == 0 || !m_pageName) {
        for (const QStringList& row : replyRows(outcome.response, session.printer.printsReport()))
            session.printer.row(row);
    }
    // A server that answered with an error (NXDOMAIN ...) answered: said on standard error, exit 0
    // as dig does; the report format keeps the page's failure.
    if (outcome.response.ResponseCode() != 0) {
        session.failure(failureText(outcome));
        co_return m_pageName ? 1 : 0;
    }
    co_return 0;
}

QCoro::Task<int> DnsCommand::runBatch(CliSession& session) {
    const QStringList columns = pageColumns();
    const QStringList batchColumns = QStringList{QStringLiteral("Query"), QStringLiteral("Status")} + columns;
    const bool report = session.printer.printsReport();
    QFuture<std::optional<IpAddress>> serverLookup = serverLater(m_server, m_choice);
    const std::optional<IpAddress> server = co_await serverLookup;
    if (!server) {
        session.failure(serverFailure(m_server));
        co_return UnknownHostStatus;
    }
    // Addresses ask for their host name's records, as on the page (looked up before the batch).
    QList<PipelinedQueries::Question> questions;
    for (const DnsBatchQuestion& question : m_batch)
        questions.append({question.name, static_cast<quint16>(question.type)});
    QFuture<QList<PipelinedQueries::Question>> names = QtConcurrent::run(
        [](QList<PipelinedQueries::Question> list) {
            for (PipelinedQueries::Question& question : list)
                question.name = queryNameFor(question.name);
            return list;
        },
        questions);
    questions = co_await names;

    if (!report)
        session.printer.begin(PageReport{}, batchColumns);
    int failures = 0;
    PipelinedQueries batch;
    batch.server = *server;
    batch.port = static_cast<quint16>(m_port);
    batch.timeoutMs = m_timeoutMs;
    batch.inFlight = m_parallel;
    batch.onOutcome = [&](int index, const PipelinedQueries::Question&, const DnsResolver::Outcome& outcome) {
        const DnsBatchQuestion& asked = m_batch[index];
        const QString query = asked.name + u' ' + typeText(asked.type);
        const QString failure = failureText(outcome);
        session.context.setStatus(QStringLiteral("%1 of %2: %3").arg(index + 1).arg(m_batch.size()).arg(query));
        if (!failure.isEmpty())
            ++failures;
        if (report) {
            // One page report per question, as the page would save it after that query.
            session.printer.begin(reports::dns(asked.name, m_server, ReportTable{columns, {}}), columns);
            if (failure.isEmpty()) {
                for (const QStringList& row : replyRows(outcome.response, true))
                    session.printer.row(row);
            } else {
                session.failure(query + QStringLiteral(": ") + failure);
            }
            session.printer.finish();
            return;
        }
        if (!failure.isEmpty()) {
            session.printer.row({query, failure, QString(), QString(), QString()});
            return;
        }
        const QString status = RcodeText(outcome.response.ResponseCode());
        const QList<QStringList> rows = replyRows(outcome.response, false);
        if (rows.isEmpty())
            session.printer.row({query, status, QString(), QString(), QString()}); // answered, with no record
        for (const QStringList& row : rows)
            session.printer.row(QStringList{query, status} + row);
    };
    QCoro::Task<> run = batch.run(session.context, questions);
    co_await std::move(run);
    co_return failures == 0 ? 0 : 1;
}

} // namespace velt
