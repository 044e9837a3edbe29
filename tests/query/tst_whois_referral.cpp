#include "query/whois_referral.h"

#include <QTest>

using velt::WhoisReferral;

// Which server an answer sends the question on to, in the registries' own words, and the lines
// that must never make the client connect anywhere.
class TestWhoisReferral : public QObject {
    Q_OBJECT

private slots:
    void find_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("referral"); // "host:port"; empty: none
        QTest::newRow("iana refer") << "% IANA WHOIS server\r\n\r\nrefer:        whois.verisign-grs.com\r\n"
                                       "\r\ndomain:       COM\r\n"
                                    << "whois.verisign-grs.com:43";
        QTest::newRow("iana whois line") << "domain:       TEST\nwhois:        whois.nic.test\n"
                                         << "whois.nic.test:43";
        QTest::newRow("registry")
            << "   Domain Name: EXAMPLE.COM\r\n   Registrar WHOIS Server: whois.markmonitor.com\r\n"
            << "whois.markmonitor.com:43";
        QTest::newRow("older registry") << "   Whois Server: WHOIS.Example-Registrar.NET\n"
                                        << "whois.example-registrar.net:43";
        QTest::newRow("arin") << "NetRange: 193.0.0.0 - 193.0.23.255\nReferralServer:  whois://whois.ripe.net\n"
                              << "whois.ripe.net:43";
        QTest::newRow("arin with port") << "ReferralServer: whois://whois.example.net:4343/\n"
                                        << "whois.example.net:4343";
        QTest::newRow("key case") << "REFER: whois.nic.test\n"
                                  << "whois.nic.test:43";
        QTest::newRow("trailing dot") << "refer: whois.nic.test.\n"
                                      << "whois.nic.test:43";
        QTest::newRow("address") << "refer: 192.0.2.43\n"
                                 << "192.0.2.43:43";
        QTest::newRow("first line wins") << "refer: a.test\nwhois: b.test\n"
                                         << "a.test:43";
        // Other protocols and texts that are no host name are passed over, and the next usable
        // line counts.
        QTest::newRow("rwhois passed over") << "ReferralServer: rwhois://rwhois.example.net:4321\n"
                                               "ReferralServer: whois://whois.example.net\n"
                                            << "whois.example.net:43";
        QTest::newRow("web address") << "Registrar WHOIS Server: https://whois.example.com/\n"
                                     << "";
        QTest::newRow("empty value") << "Registrar WHOIS Server: \r\n"
                                     << "";
        QTest::newRow("blank inside") << "refer: evil host.test\n"
                                      << "";
        QTest::newRow("escape in host") << "refer: whois.\x1b[2Jtest\n"
                                        << "";
        QTest::newRow("bad port") << "ReferralServer: whois://whois.example.net:99999\n"
                                  << "";
        QTest::newRow("key inside a line") << "remarks: see refer: whois.nic.test\n"
                                           << "";
        QTest::newRow("none") << "Domain Name: EXAMPLE.TEST\nRegistrar: Velt Test, Inc.\n"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void find() {
        QFETCH(QString, answer);
        QFETCH(QString, referral);
        const std::optional<WhoisReferral> found = WhoisReferral::find(answer);
        QCOMPARE(found ? QStringLiteral("%1:%2").arg(found->host).arg(found->port) : QString(), referral);
    }

    void text() {
        QCOMPARE((WhoisReferral{"whois.nic.test", 43}).text(), QStringLiteral("whois.nic.test"));
        QCOMPARE((WhoisReferral{"whois.nic.test", 4343}).text(), QStringLiteral("whois.nic.test:4343"));
    }
};

QTEST_APPLESS_MAIN(TestWhoisReferral)
#include "tst_whois_referral.moc"
