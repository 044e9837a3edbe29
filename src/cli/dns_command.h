#pragma once

#include "cli/cli_command.h"
#include "cli/dns_batch.h"
#include "net/ip_address.h"

#include <QList>

namespace velt {

// veltnt-cli dns <name>: the DNS page's query of one record type to one server, every record of
// the answer, authority and additional sections as a row. --batch FILE asks many questions at
// once, pipelined over one socket.
class DnsCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("dns"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<name> | --batch FILE"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    // dig's exit status when no server answered.
    static constexpr int NoReplyStatus = 9;

    QString readQuestion(const QCommandLineParser& parser);
    QCoro::Task<int> runOne(CliSession& session);
    QCoro::Task<int> runBatch(CliSession& session);

    QString m_name;
    QString m_server;
    AddressChoice m_choice = AddressChoice::PreferV4;
    int m_type = 1;
    int m_port = 53;
    int m_timeoutMs = 5000;
    int m_parallel = 64;
    bool m_short = false;
    bool m_pageName = true; // an address typed as the name asks for its host name's records, as on the page
    QString m_batchFile;
    QList<DnsBatchQuestion> m_batch;
};

} // namespace velt
