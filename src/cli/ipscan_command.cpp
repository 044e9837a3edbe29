#include "cli/ipscan_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/result_printer.h"
#include "core/columns.h"
#include "dns/reverse_sweep.h"
#include "icmp/neighbour_probe.h"
#include "icmp/parallel_reverse_walk.h"
#include "icmp/reverse_walk.h"
#include "net/ip_address.h"
#include "net/link_networks.h"
#include "net/name_resolution.h"
#include "net/oui_list.h"
#include "net/target_list.h"
#include "net/text_helpers.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace velt {

namespace {
// Another vendor list than Debian's, for tests and debugging.
constexpr const char* OuiFileVariable = "VELTNT_OUI_FILE";
} // namespace

QString IpscanCommand::summary() const {
    return QStringLiteral("The host names that reverse look-ups find for IPv4 and IPv6 addresses, as nmap -sL lists "
                          "them (no packet goes to the addresses themselves, except with --mac).");
}

void IpscanCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("target"),
                                 QStringLiteral("CIDR blocks (192.0.2.0/24 or 2001:db8::/120, at most 65536 "
                                                "addresses), last-octet runs (192.0.2.1-20) or addresses; or, as on "
                                                "the page, a start address and the last octet of the run."),
                                 QStringLiteral("<target ...>"));
    parser.addOption(cli_options::valued({QStringLiteral("max-parallel"), QStringLiteral("parallel")},
                                         QStringLiteral("Look-ups in flight at once."), QStringLiteral("n"),
                                         QStringLiteral("256")));
    parser.addOption(QCommandLineOption(QStringLiteral("mac"),
                                        QStringLiteral("Also the hardware (MAC) address and its vendor for the "
                                                       "addresses on a directly connected network: each gets an echo "
                                                       "request first, then the neighbour table is read. Vendors "
                                                       "come from the IEEE list of Debian's ieee-data package "
                                                       "(IPv4 addresses only).")));
    cli_options::addFamilyOptions(parser);
}

QString IpscanCommand::readOptions(const QCommandLineParser& parser) {
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return QStringLiteral("The Starting IP Address Field cannot be blank!");
    m_paced = parser.isSet(QStringLiteral("pace"));
    m_pageRows = m_paced || parser.value(QStringLiteral("format")) == QLatin1String("report");
    m_mac = parser.isSet(QStringLiteral("mac"));
    if (m_mac && m_pageRows)
        return QStringLiteral("the page's scan has no hardware addresses: --mac takes the text, tsv, csv or json "
                              "format, without --pace");
    QString error;
    const auto parallel = cli_options::integer(parser, QStringLiteral("max-parallel"), 1, 4096, error);
    if (!parallel)
        return error;
    m_parallel = *parallel;
    // The page's form: a start address and, as a plain number, the last octet of the run.
    static const QRegularExpression octet(QStringLiteral("^\\s*\\d{1,3}\\s*$"));
    m_pageForm = positional.size() == 1 ? IsDottedQuad(positional.at(0).trimmed()) || m_pageRows
                                        : positional.size() == 2 && octet.match(positional.at(1)).hasMatch();
    if (m_pageForm || m_pageRows)
        return readPageForm(positional);
    const auto family = cli_options::family(parser, error);
    if (!family)
        return error;
    m_addresses.clear();
    for (const QString& target : positional) {
        const auto hosts = expandTarget(target);
        const std::optional<IpAddress> first = hosts ? IpAddress::parse(hosts->constFirst()) : std::nullopt;
        if (!first)
            return QStringLiteral("'%1' is no address, run (192.0.2.1-20) or block of at most 65536 addresses "
                                  "(192.0.2.0/24, 2001:db8::/112)")
                .arg(target);
        // As nmap: -6 scans IPv6 targets only, -4 IPv4 ones.
        if ((*family == AddressChoice::V4Only && !first->isV4()) || (*family == AddressChoice::V6Only && first->isV4()))
            return QStringLiteral("'%1' is not an %2 target")
                .arg(target, first->isV4() ? QStringLiteral("IPv6") : QStringLiteral("IPv4"));
        // The neighbour probe speaks ICMP for IPv4.
        if (m_mac && !first->isV4())
            return QStringLiteral("--mac finds hardware addresses for IPv4 addresses only, not '%1'").arg(target);
        m_addresses += *hosts;
    }
    return QString();
}

QString IpscanCommand::readPageForm(const QStringList& positional) {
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
    m_pageForm = true;
    return QString();
}

QCoro::Task<int> IpscanCommand::run(CliSession& session) {
    if (m_pageRows)
        co_return co_await runPage(session);
    QStringList addresses = m_addresses;
    if (m_pageForm) {
        const QString prefix = TextBeforeLast(m_start, QStringLiteral("."));
        const int first = TextAfterLast(m_start, QStringLiteral(".")).trimmed().toInt();
        addresses.clear();
        for (int octet = first; octet <= m_end.toInt(); ++octet)
            addresses.append(prefix + u'.' + QString::number(octet));
    }
    const bool text = session.printer.format() == OutputFormat::Text;
    QStringList captions{QStringLiteral("IP Address"), QStringLiteral("Hostname")};
    if (m_mac)
        captions << QStringLiteral("MAC Address") << QStringLiteral("Vendor");
    if (!text)
        session.printer.begin(PageReport{}, captions);

    // The hardware addresses are known before the first row, so every row comes out whole.
    QHash<QString, QString> hardware;
    std::optional<OuiList> vendors;
    if (m_mac) {
        const QString listPath = qEnvironmentVariableIsSet(OuiFileVariable) ? qEnvironmentVariable(OuiFileVariable)
                                                                            : QString::fromLatin1(OuiList::DefaultPath);
        vendors = OuiList::load(listPath);
        if (!vendors)
            session.failure(QStringLiteral("no vendor names: %1 cannot be read (it comes with Debian's ieee-data "
                                           "package)")
                                .arg(listPath));
        NeighbourProbe probe;
        probe.inFlight = m_parallel;
        QCoro::Task<QHash<QString, QString>> probing = probe.run(session.context, addresses, LinkNetworks::current());
        hardware = co_await std::move(probing);
    }
    int named = 0;
    ReverseSweep sweep;
    sweep.inFlight = m_parallel;
    sweep.onName = [&](const QString& address, const QString& name) {
        const bool found = name != NotFoundText;
        const QString mac = hardware.value(address);
        const QString vendor = vendors && !mac.isEmpty() ? vendors->vendor(mac) : QString();
        if (found || !mac.isEmpty())
            ++named;
        session.context.setStatus(QStringLiteral("Scanning IP Address: ") + address);
        if (text) {
            QString line = found ? QStringLiteral("%1 %2").arg(address, -15).arg(name) : address;
            // As nmap shows it; "(Unknown)" for an address the vendor list does not name.
            if (!mac.isEmpty()) {
                line = QStringLiteral("%1 MAC Address: %2").arg(line, -15).arg(mac);
                if (vendors)
                    line += QStringLiteral(" (%1)").arg(vendor.isEmpty() ? QStringLiteral("Unknown") : vendor);
            }
            session.printer.line(line);
        } else {
            QVariantList row{address, found ? QVariant(name) : QVariant()};
            if (m_mac)
                row << (mac.isEmpty() ? QVariant() : QVariant(mac))
                    << (vendor.isEmpty() ? QVariant() : QVariant(vendor));
            session.printer.typedRow(row);
        }
    };
    const bool asked = co_await sweep.run(session.context, addresses);
    if (!asked)
        session.failure(QStringLiteral("no DNS server to ask; only the hosts file was read"));
    session.context.setStatus(QStringLiteral("Finished Scanning"));
    // Nothing found (no name, no hardware address) is what a script asking for them needs to hear.
    co_return named > 0 ? 0 : 1;
}

QCoro::Task<int> IpscanCommand::runPage(CliSession& session) {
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
