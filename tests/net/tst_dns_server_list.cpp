#include "net/dns_server_list.h"

#include <QtTest>

using namespace velt;

// The machine's DNS servers from resolv.conf-style fixture files.
class TstDnsServerList : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void parsing();

private:
    QString write(const QString& name, const QByteArray& content);
    QTemporaryDir m_dir;
};

QString TstDnsServerList::write(const QString& name, const QByteArray& content) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture");
    f.write(content);
    return path;
}

void TstDnsServerList::load_data() {
    QTest::addColumn<QByteArray>("resolvConf"); // "-" for a missing file
    QTest::addColumn<QByteArray>("resolvedConf");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("same server in both, one more in dhcp")
        << QByteArray("nameserver 10.0.0.1\n") << QByteArray("nameserver 10.0.0.1\nnameserver 10.0.0.2\n")
        << QStringList{"10.0.0.1", "10.0.0.2"};
    QTest::newRow("both empty: fall-backs")
        << QByteArray("# nothing\n") << QByteArray("") << QStringList{"9.9.9.9", "1.1.1.1"};
    QTest::newRow("second inside first") << QByteArray("nameserver 10.0.0.10\n") << QByteArray("nameserver 10.0.0.1\n")
                                         << QStringList{"10.0.0.10"};
    QTest::newRow("no files: fall-backs") << QByteArray("-") << QByteArray("-") << QStringList{"9.9.9.9", "1.1.1.1"};
    QTest::newRow("only dhcp list") << QByteArray("-") << QByteArray("nameserver 192.0.2.53\n")
                                    << QStringList{"192.0.2.53"};
    QTest::newRow("stub and upstream") << QByteArray(
                                              "nameserver 127.0.0.53\noptions edns0 trust-ad\nsearch example.org\n")
                                       << QByteArray("nameserver 192.0.2.1\nnameserver 2001:db8::1\n")
                                       << QStringList{"127.0.0.53", "192.0.2.1", "2001:db8::1"};
}

void TstDnsServerList::load() {
    QFETCH(QByteArray, resolvConf);
    QFETCH(QByteArray, resolvedConf);
    QFETCH(QStringList, expected);
    DnsServerSources sources;
    sources.resolvConf = resolvConf == "-" ? m_dir.filePath("missing-a") : write("resolv.conf", resolvConf);
    sources.resolvedConf = resolvedConf == "-" ? m_dir.filePath("missing-b") : write("resolved.conf", resolvedConf);
    QCOMPARE(LoadDNSServerList(sources), expected);
    QCOMPARE(DNSServerList(), expected);
}

void TstDnsServerList::parsing() {
    // The resolver's reading: keyword first, tabs allowed, comments and other keywords ignored.
    const QString path = write("parse.conf", "# nameserver 10.9.9.9\n"
                                             "; nameserver 10.8.8.8\n"
                                             "nameserver\t10.0.0.7   # office\n"
                                             "  nameserver 10.0.0.8\n"
                                             "nameservers 10.0.0.9\n"
                                             "nameserver\n"
                                             "domain example.org\n");
    QCOMPARE(nameServersOfFile(path), QStringLiteral("10.0.0.7 10.0.0.8"));
    QCOMPARE(nameServersOfFile(m_dir.filePath("absent")), QString());
}

QTEST_GUILESS_MAIN(TstDnsServerList)
#include "tst_dns_server_list.moc"
