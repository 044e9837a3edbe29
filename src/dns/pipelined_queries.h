#pragma once

#include "dns/dns_resolver.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// The DNS batch of the command line: many questions to one server over one UDP socket, up to
// `inFlight` outstanding at once, each with the resolver's time-out; a truncated answer is asked
// again over TCP as the resolver does. Outcomes are handed on in the order of the questions, as
// soon as each one and all before it are known.
class PipelinedQueries {
public:
    struct Question {
        QString name;
        quint16 type = 1;
    };

    IpAddress server; // either family
    quint16 port = 53;
    int timeoutMs = DnsResolver::DefaultTimeoutMs;
    int inFlight = 64;

    std::function<void(int index, const Question&, const DnsResolver::Outcome&)> onOutcome;

    QCoro::Task<> run(RunContext& context, QList<Question> questions);
};

} // namespace velt
