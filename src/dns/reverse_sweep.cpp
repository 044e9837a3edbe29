#include "dns/reverse_sweep.h"

#include "dns/dns_resolver.h"
#include "dns/pipelined_queries.h"
#include "dns/record_text.h"
#include "net/name_resolution.h"

#include <QFile>
#include <QRegularExpression>

namespace velt {

namespace {
constexpr quint16 PtrType = 12;
constexpr int AnswerSection = 1;
} // namespace

QHash<QString, QString> ReverseSweep::hostsFileNames(const QByteArray& hostsFile) {
    QHash<QString, QString> names;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    for (const QByteArray& rawLine : hostsFile.split('\n')) {
        QString line = QString::fromUtf8(rawLine);
        const qsizetype comment = line.indexOf(u'#');
        if (comment >= 0)
            line.truncate(comment);
        const QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (words.size() < 2)
            continue;
        const std::optional<IpAddress> address = IpAddress::parse(words.at(0));
        if (!address)
            continue;
        const QString key = address->text();
        if (!names.contains(key))
            names.insert(key, words.at(1));
    }
    return names;
}

QCoro::Task<bool> ReverseSweep::run(RunContext& context, QStringList addresses) {
    QHash<QString, QString> known;
    if (!hostsFile.isEmpty()) {
        QFile file(hostsFile);
        if (file.open(QIODevice::ReadOnly))
            known = hostsFileNames(file.readAll());
    }
    // Questions for the addresses the hosts file leaves open; their places in the order are kept.
    QList<PipelinedQueries::Question> questions;
    QList<int> asked; // index into addresses for each question
    for (int i = 0; i < addresses.size(); ++i) {
        if (known.contains(addresses.at(i)))
            continue;
        const std::optional<IpAddress> address = IpAddress::parse(addresses.at(i));
        questions.append({address ? address->reverseZoneName() : QString(), PtrType});
        asked.append(i);
    }
    std::optional<IpAddress> dnsServer = server;
    if (!dnsServer && !questions.isEmpty()) {
        const QList<IpAddress> servers = DnsResolver::systemServerAddressesFrom();
        if (!servers.isEmpty())
            dnsServer = servers.constFirst();
    }

    QHash<int, QString> answered; // address index -> name, for those not handed on yet
    int next = 0;
    auto handOn = [&]() {
        while (next < addresses.size()) {
            const QString& address = addresses.at(next);
            QString name = known.value(address);
            if (name.isEmpty()) {
                if (!answered.contains(next))
                    return;
                name = answered.take(next);
            }
            if (onName)
                onName(address, name);
            ++next;
        }
    };
    handOn();
    if (questions.isEmpty())
        co_return true;
    if (!dnsServer) {
        for (int index : asked)
            answered.insert(index, NotFoundText);
        handOn();
        co_return false;
    }
    PipelinedQueries queries;
    queries.server = *dnsServer;
    queries.timeoutMs = timeoutMs;
    queries.inFlight = inFlight;
    queries.onOutcome = [&](int index, const PipelinedQueries::Question&, const DnsResolver::Outcome& outcome) {
        QString name = NotFoundText;
        if (outcome.error == 0 && outcome.response.ResponseCode() == 0) {
            const DnsRecordList& answers = outcome.response.section(AnswerSection);
            for (int i = 1; i <= answers.Count(); ++i) {
                const DnsRecord record = answers.Item(i);
                if (record.Type == PtrType) {
                    name = RecordDataText(record);
                    break;
                }
            }
        }
        answered.insert(asked.at(index), name);
        handOn();
    };
    co_await queries.run(context, questions);
    // Questions a stop left unasked get no name: the addresses after them are left out.
    co_return true;
}

} // namespace velt
