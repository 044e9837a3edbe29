// Sends every query of a file ("name type" a line, type as a number) to one DNS server through
// the program's resolver component, one after the other in this one process, turns every record
// into its data text as the DNS page would, and prints the total time.
#include "dns/dns_address_converter.h"
#include "dns/dns_resolver.h"
#include "dns/record_text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: dns_bench SERVER QUERY-FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    QList<QPair<QString, quint16>> queries;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 2)
            queries.append({parts[0], static_cast<quint16>(parts[1].toUInt())});
    }
    velt::DnsResolver resolver;
    resolver.SetServer(velt::DnsAddressConverter().TextToAddress(QString::fromLocal8Bit(argv[1])));
    resolver.SetPort(53);
    resolver.SetTimeout(5000);
    QElapsedTimer clock;
    clock.start();
    int failures = 0;
    qsizetype characters = 0;
    for (const auto& [name, type] : queries) {
        const velt::DnsResponse response = resolver.Query(name, type, 1);
        if (resolver.LastError() != 0) {
            ++failures;
            continue;
        }
        for (int section = 1; section <= 3; ++section)
            for (int i = 1; i <= response.section(section).Count(); ++i)
                characters += velt::RecordDataText(response.section(section).Item(i)).size();
    }
    std::printf("%lld %d %lld\n", static_cast<long long>(clock.elapsed()), failures,
                static_cast<long long>(characters));
    return failures == 0 ? 0 : 1;
}
