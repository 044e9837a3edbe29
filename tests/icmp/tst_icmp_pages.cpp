#include "icmp/echo.h"
#include "icmp/ipscan_page.h"
#include "icmp/ping_page.h"
#include "icmp/traceroute_page.h"
#include "loaded_form.h"
#include "routed_lab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace velt;

namespace {

QStringList rowTexts(const QTreeWidget* list, int row) {
    QStringList texts;
    const QTreeWidgetItem* item = list->topLevelItem(row);
    for (int column = 0; item && column < item->columnCount(); ++column)
        texts << item->text(column);
    return texts;
}

} // namespace

// The Ping, Traceroute and IP scanner pages in a loaded window, clicked like a user would, against
// the routed hosts of the lab.
class IcmpPages : public QObject {
    Q_OBJECT
    std::unique_ptr<LoadedForm> m_loaded;
    QStringList m_statuses;
    QTimer m_statusWatch;

    VeltNTForm* form() const { return m_loaded->form.get(); }
    PingPage* ping() const { return form()->pingPage; }
    TraceroutePage* trace() const { return form()->traceroutePage; }
    IpScanPage* scan() const { return form()->ipScanPage; }

    void startPing(const QString& host, const QString& times, const QString& text, const QString& delay, int ttl) {
        form()->SelectPage(4);
        form()->HostNameBox->setCurrentText(host);
        ping()->PingTimes->setText(times);
        ping()->PingText->setText(text);
        ping()->PingDelay->setText(delay);
        ping()->PacketTTL->setCurrentText(QString::number(ttl));
        ping()->PingStart->click();
    }
    bool waitIdle(QPushButton* start, int ms = 15000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QTest::qWait(20);
            if (start->isEnabled() && form()->toolsIdle())
                return true;
        }
        return false;
    }

private slots:
    void init() {
        VELT_LAB_SKIP_UNLESS_INSIDE();
        m_loaded = std::make_unique<LoadedForm>();
        m_statuses.clear();
        m_statusWatch.setInterval(1);
        connect(&m_statusWatch, &QTimer::timeout, this, [this] {
            const QString now = form()->statusText();
            if (m_statuses.isEmpty() || m_statuses.last() != now)
                m_statuses << now;
        });
        m_statusWatch.start();
    }
    void cleanup() {
        m_statusWatch.stop();
        m_statusWatch.disconnect();
        m_loaded.reset();
    }

    void pingSeries_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("ttl");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("target by name") << lab::TargetName << 64
                                        << QStringList{lab::Target, QStringLiteral("5"), QStringLiteral("0"),
                                                       QStringLiteral("64"), QStringLiteral("Success")}
                                        << lab::TargetName;
        QTest::newRow("ttl 1") << lab::Target << 1
                               << QStringList{lab::Target, QStringLiteral("0"), QStringLiteral("0"),
                                              QStringLiteral("1"), QStringLiteral("Ttl Expired Transit")}
                               << lab::TargetName;
        QTest::newRow("unrouted") << lab::Unrouted << 255
                                  << QStringList{lab::Unrouted, QStringLiteral("0"), QStringLiteral("0"),
                                                 QStringLiteral("255"), QStringLiteral("Network Unreachable")}
                                  << QString();
        QTest::newRow("echo dropped") << lab::DropperName << 255
                                      << QStringList{lab::Dropper, QStringLiteral("0"), QStringLiteral("500"),
                                                     QStringLiteral("255"), QStringLiteral("Request Timed Out")}
                                      << lab::DropperName;
        const auto row = [](const QString& address, const char* bytes, const char* ms, const char* ttl,
                            const char* status) {
            return QStringList{address, QLatin1String(bytes), QLatin1String(ms), QLatin1String(ttl),
                               QLatin1String(status)};
        };
        QTest::newRow("name of both families goes over IPv4")
            << lab::DualName << 64 << row(lab::Target, "5", "0", "64", "Success") << lab::TargetName;
        QTest::newRow("IPv6 address") << lab::Target6 << 64 << row(lab::Target6, "5", "0", "64", "Success")
                                      << lab::Target6Name;
        QTest::newRow("IPv6 address in brackets") << QStringLiteral("[2001:db8:3::2]") << 64
                                                  << row(lab::Target6, "5", "0", "64", "Success") << lab::Target6Name;
        QTest::newRow("IPv6-only name") << lab::Target6Name << 64 << row(lab::Target6, "5", "0", "64", "Success")
                                        << lab::Target6Name;
        QTest::newRow("IPv6 hop limit 1")
            << lab::Target6 << 1 << row(lab::Target6, "0", "0", "1", "Ttl Expired Transit") << lab::Target6Name;
        QTest::newRow("IPv6 silent router")
            << lab::Target6 << 2 << row(lab::Target6, "0", "500", "2", "Request Timed Out") << lab::Target6Name;
        QTest::newRow("IPv6 no route") << lab::Unrouted6 << 255
                                       << row(lab::Unrouted6, "0", "0", "255", "Network Unreachable") << QString();
        QTest::newRow("IPv6 prohibited") << lab::Prohibited6 << 255
                                         << row(lab::Prohibited6, "0", "0", "255", "Host Unreachable") << QString();
        QTest::newRow("IPv6 echo dropped")
            << lab::Dropper6 << 255 << row(lab::Dropper6, "0", "500", "255", "Request Timed Out") << QString();
    }
    void pingSeries() {
        QFETCH(QString, host);
        QFETCH(int, ttl);
        QFETCH(QStringList, row);
        QFETCH(QString, name);
        startPing(host, QStringLiteral("2"), QStringLiteral("  hello  "), QStringLiteral("0"), ttl);
        QVERIFY(waitIdle(ping()->PingStart));
        QCOMPARE(ping()->PINGLV->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QStringList shown = rowTexts(ping()->PINGLV, i);
            if (row[4] != QLatin1String("Request Timed Out"))
                shown[2] = QStringLiteral("0"); // the time of a real answer (or error) varies; the rest does not
            QCOMPARE(shown, row);
        }
        QCOMPARE(form()->statusText(), QStringLiteral("Ping Complete"));
        QVERIFY(!ping()->PingStop->isEnabled());
        QVERIFY(form()->HostNameBox->findText(host) >= 0);
        QVERIFY(m_statuses.contains(QStringLiteral("Pinging %1 (Attempt 2)").arg(name)));
        // An address without a name: the reverse look-up says so once, before the first request.
        QCOMPARE(m_loaded->dialogs.count(QStringLiteral("message")), name.isEmpty() ? 1 : 0);
    }

    void endlessSeriesStopsDuringPause() {
        startPing(lab::Target, QStringLiteral("none"), QStringLiteral("PING"), QStringLiteral("0.7"), 255);
        QTRY_COMPARE(ping()->PINGLV->topLevelItemCount(), 1);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(ping()->PingStop->isEnabled());
        ping()->PingStop->click();
        QVERIFY(waitIdle(ping()->PingStart));
        QCOMPARE(ping()->PINGLV->topLevelItemCount(), 1);
        QVERIFY(clock.elapsed() >= 400);
        QVERIFY(m_statuses.contains(QStringLiteral("Delaying For 0.7 Seconds...")));
        QVERIFY(!m_statuses.contains(QStringLiteral("Pinging target.example (Attempt 2)")));
        QCOMPARE(form()->statusText(), QStringLiteral("Ping Complete"));
    }

    void pingRefusesBadInput_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("times");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        const QString range =
            QStringLiteral("The 'Ping Times' Value Cannot Be Over 32,767 or Less Than 0. (0 = Infinite Times)");
        QTest::newRow("blank host") << QStringLiteral("   ") << QStringLiteral("3") << QStringLiteral("PING")
                                    << QString() << QStringLiteral("Must Specify A Hostname or IP Address!");
        QTest::newRow("32768 times") << lab::Target << QStringLiteral("32768") << QStringLiteral("PING") << range
                                     << QString();
        QTest::newRow("-1 times") << lab::Target << QStringLiteral("-1") << QStringLiteral("PING") << range
                                  << QString();
        QTest::newRow("payload too long")
            << lab::Target << QStringLiteral("1") << QString(65508, QLatin1Char('x'))
            << QStringLiteral("The 'Text To Send' Value Cannot Be Longer Than 65,507 Characters, The Most One Ping "
                              "Can Carry.")
            << QString();
    }
    void pingRefusesBadInput() {
        QFETCH(QString, host);
        QFETCH(QString, times);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, status);
        form()->SelectPage(4);
        const QString before = form()->statusText();
        startPing(host, times, text, QStringLiteral("0"), 255);
        QTest::qWait(50);
        QVERIFY(ping()->PingStart->isEnabled());
        QVERIFY(!ping()->PingStop->isEnabled());
        QCOMPARE(ping()->PINGLV->topLevelItemCount(), 0);
        if (message.isEmpty()) {
            QCOMPARE(m_loaded->dialogs.count(QStringLiteral("message")), 0);
        } else {
            QCOMPARE(m_loaded->dialogs.shown.size(), 1);
            QCOMPARE(m_loaded->dialogs.shown[0].text, message);
            QCOMPARE(m_loaded->dialogs.shown[0].title, QStringLiteral("Velt Network Tools"));
            QCOMPARE(m_loaded->dialogs.shown[0].icon, Dialogs::Icon::Information);
        }
        QCOMPARE(form()->statusText(), status.isEmpty() ? before : status);
    }

    void pingWithoutSockets() {
        // Neither kind of ICMP socket allowed: one clear message, one row, a normal end.
        if (lab::socketKind() != QLatin1String("datagram"))
            QSKIP("runs in the datagram pass");
        setEchoSocketPreference(IcmpSocket::Preference::DatagramOnly);
        QVERIFY(lab::runIn(QStringLiteral("c"), {QStringLiteral("sysctl"), QStringLiteral("-qw"),
                                                 QStringLiteral("net.ipv4.ping_group_range=1 0")}));
        startPing(lab::Target, QStringLiteral("3"), QStringLiteral("PING"), QStringLiteral("0"), 255);
        const bool idle = waitIdle(ping()->PingStart);
        lab::runIn(QStringLiteral("c"), {QStringLiteral("sysctl"), QStringLiteral("-qw"),
                                         QStringLiteral("net.ipv4.ping_group_range=0 2147483647")});
        setEchoSocketPreference(IcmpSocket::Preference::Any);
        QVERIFY(idle);
        QCOMPARE(ping()->PINGLV->topLevelItemCount(), 1);
        QCOMPARE(rowTexts(ping()->PINGLV, 0).value(4), QStringLiteral("General Failure"));
        QCOMPARE(m_loaded->dialogs.count(QStringLiteral("message")), 1);
        // Advice that works: the sysctl as a command, where to make it last, and no file capability
        // (a program that never raises it gains nothing from one).
        const QString advice = m_loaded->dialogs.shown[0].text;
        QVERIFY2(advice.contains(QStringLiteral("sysctl -w net.ipv4.ping_group_range=\"0 2147483647\"")),
                 qPrintable(advice));
        QVERIFY2(advice.contains(QStringLiteral("/etc/sysctl.d/")), qPrintable(advice));
        QVERIFY2(!advice.contains(QStringLiteral("setcap")), qPrintable(advice));
        QCOMPARE(m_loaded->dialogs.shown[0].icon, Dialogs::Icon::Error);
        QCOMPARE(form()->statusText(), QStringLiteral("Ping Complete"));
    }

    void traceroute_data() {
        QTest::addColumn<bool>("resolve");
        QTest::addColumn<QString>("router2");
        QTest::addColumn<QString>("target");
        QTest::newRow("names off") << false << QStringLiteral("Hostname Not Resolved")
                                   << QStringLiteral("Hostname Not Resolved");
        QTest::newRow("names on") << true << lab::Router2Name << lab::TargetName;
    }
    void traceroute() {
        QFETCH(bool, resolve);
        QFETCH(QString, router2);
        QFETCH(QString, target);
        form()->SelectPage(3);
        form()->HostNameBox->setCurrentText(lab::TargetName);
        trace()->ResolveHosts->setChecked(resolve);
        trace()->TRStartButton->click();
        QVERIFY(waitIdle(trace()->TRStartButton));
        QCOMPARE(trace()->TRLV->topLevelItemCount(), 2);
        QStringList first = rowTexts(trace()->TRLV, 0);
        QStringList second = rowTexts(trace()->TRLV, 1);
        QCOMPARE(first.value(0), QStringLiteral("01"));
        QCOMPARE(first.value(1), lab::Router2);
        QCOMPARE(first.value(3), router2);
        QCOMPARE(second.value(0), QStringLiteral("02"));
        QCOMPARE(second.value(1), lab::Target);
        QCOMPARE(second.value(3), target);
        QVERIFY(m_statuses.contains(QStringLiteral("Tracing Route To target.example")));
        QCOMPARE(form()->statusText(), QStringLiteral("Traceroute Complete"));
        QVERIFY(!trace()->TRStopButton->isEnabled());
    }

    // Over IPv6 router2 is silent: the first row (time-to-live 2) is a hop without an answer, the
    // second the target, found by its IPv6-only name.
    void traceroute6_data() {
        QTest::addColumn<bool>("resolve");
        QTest::addColumn<QString>("target");
        QTest::newRow("names off") << false << QStringLiteral("Hostname Not Resolved");
        QTest::newRow("names on") << true << lab::Target6Name;
    }
    void traceroute6() {
        QFETCH(bool, resolve);
        QFETCH(QString, target);
        form()->SelectPage(3);
        form()->HostNameBox->setCurrentText(lab::Target6Name);
        trace()->ResolveHosts->setChecked(resolve);
        trace()->TRStartButton->click();
        QVERIFY(waitIdle(trace()->TRStartButton));
        QCOMPARE(trace()->TRLV->topLevelItemCount(), 2);
        QCOMPARE(rowTexts(trace()->TRLV, 0), (QStringList{QStringLiteral("01"), QStringLiteral("*"),
                                                          QStringLiteral("*"), QStringLiteral("Request Timed Out")}));
        const QStringList second = rowTexts(trace()->TRLV, 1);
        QCOMPARE(second.value(0), QStringLiteral("02"));
        QCOMPARE(second.value(1), lab::Target6);
        QCOMPARE(second.value(3), target);
        QVERIFY(m_statuses.contains(QStringLiteral("Tracing Route To target6.example")));
        QCOMPARE(form()->statusText(), QStringLiteral("Traceroute Complete"));
        QCOMPARE(m_loaded->dialogs.count(QStringLiteral("message")), 0);
    }

    void ipScan() {
        form()->SelectPage(2);
        scan()->StartIP->setText(QStringLiteral("203.0.113.2"));
        QCOMPARE(scan()->FirstThree->text(), QStringLiteral("203.0.113."));
        QCOMPARE(scan()->EndIP->text(), QStringLiteral("2"));
        scan()->EndIP->setText(QStringLiteral("4"));
        scan()->IPScanStart->click();
        QVERIFY(waitIdle(scan()->IPScanStart));
        QCOMPARE(scan()->IPSCANLV->topLevelItemCount(), 3);
        QCOMPARE(rowTexts(scan()->IPSCANLV, 0), QStringList({QStringLiteral("203.0.113.2"), lab::TargetName}));
        QCOMPARE(rowTexts(scan()->IPSCANLV, 1), QStringList({QStringLiteral("203.0.113.3"), lab::DropperName}));
        QCOMPARE(rowTexts(scan()->IPSCANLV, 2),
                 QStringList({QStringLiteral("203.0.113.4"), QStringLiteral("Not Found")}));
        QVERIFY(m_statuses.contains(QStringLiteral("Scanning IP Address: 203.0.113.3")));
        QCOMPARE(form()->statusText(), QStringLiteral("Finished Scanning"));
    }

    void ipScanStops() {
        form()->SelectPage(2);
        scan()->StartIP->setText(QStringLiteral("203.0.113.2"));
        scan()->EndIP->setText(QStringLiteral("250"));
        scan()->IPScanStart->click();
        QTRY_VERIFY(scan()->IPSCANLV->topLevelItemCount() >= 2);
        scan()->IPScanStop->click();
        QVERIFY(waitIdle(scan()->IPScanStart));
        QVERIFY(scan()->IPSCANLV->topLevelItemCount() < 20);
        QVERIFY(m_statuses.contains(QStringLiteral("Cancelling Scan...")));
        QCOMPARE(form()->statusText(), QStringLiteral("Finished Scanning"));
    }

    void ipScanRefusesBadInput_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank start") << QStringLiteral(" ") << QStringLiteral("5")
                                     << QStringLiteral("The Starting IP Address Field cannot be blank!")
                                     << QStringLiteral("StartIP");
        QTest::newRow("blank end") << QStringLiteral("203.0.113.2") << QStringLiteral(" ")
                                   << QStringLiteral("The Ending IP Address Field cannot be blank!")
                                   << QStringLiteral("EndIP");
        QTest::newRow("octet 256") << QStringLiteral("10.0.0.256") << QStringLiteral("5")
                                   << QStringLiteral("Invalid IP Address - Retry") << QStringLiteral("StartIP");
        QTest::newRow("end 256") << QStringLiteral("203.0.113.2") << QStringLiteral("256")
                                 << QStringLiteral("Invalid IP Address Segment Found (0 To 255 Valid)")
                                 << QStringLiteral("EndIP");
        QTest::newRow("end below start") << QStringLiteral("203.0.113.20") << QStringLiteral("5")
                                         << QStringLiteral("Finished Scanning") << QString();
    }
    void ipScanRefusesBadInput() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, status);
        QFETCH(QString, focus);
        form()->SelectPage(2);
        scan()->StartIP->setText(start);
        scan()->EndIP->setText(end);
        scan()->IPScanStart->click();
        QTRY_VERIFY(scan()->IPScanStart->isEnabled());
        QTest::qWait(100);
        QCOMPARE(scan()->IPSCANLV->topLevelItemCount(), 0);
        QCOMPARE(form()->statusText(), status);
        if (!focus.isEmpty())
            QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QCOMPARE(m_loaded->dialogs.shown.size(), 0);
    }

    void leavingFieldsChecksThem() {
        form()->SelectPage(2);
        QApplication::setActiveWindow(form());
        QVERIFY(QTest::qWaitForWindowActive(form()));
        scan()->StartIP->setText(QStringLiteral("10.0.0.7"));
        scan()->EndIP->setFocus();
        scan()->EndIP->setText(QStringLiteral("300"));
        scan()->IPScanStop->setEnabled(true); // something else to move the focus to
        scan()->LoadIP->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(scan()->EndIP));
        QCOMPARE(form()->statusText(), QStringLiteral("Invalid IP Address Segment (0 to 255): 10.0.0.300"));

        scan()->EndIP->setText(QStringLiteral("9"));
        scan()->StartIP->setFocus();
        scan()->StartIP->setText(QStringLiteral("10.0.0.256"));
        scan()->LoadIP->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(scan()->StartIP));
        scan()->StartIP->setText(QStringLiteral("10.0.0"));
        QCOMPARE(scan()->EndIP->text(), QString());
        QCOMPARE(scan()->FirstThree->text(), QStringLiteral("10.0.0"));
    }

    void loadAddressFromHostBox() {
        form()->SelectPage(2);
        form()->HostNameBox->setCurrentText(QStringLiteral("  target.example "));
        scan()->LoadIP->click();
        QTRY_COMPARE(scan()->StartIP->text(), lab::Target);
        QCOMPARE(scan()->FirstThree->text(), QStringLiteral("203.0.113."));
        QCOMPARE(scan()->EndIP->text(), QStringLiteral("2"));

        form()->HostNameBox->setCurrentText(QStringLiteral("   "));
        scan()->LoadIP->click();
        QTRY_COMPARE(m_loaded->dialogs.shown.size(), 1);
        QCOMPARE(m_loaded->dialogs.shown[0].text,
                 QStringLiteral("There Is No Hostname To Load From The Hostname Box.  Please Type In An IP Address To "
                                "Begin With"));
        QCOMPARE(m_loaded->dialogs.shown[0].icon, Dialogs::Icon::Warning);
        QCOMPARE(scan()->StartIP->text(), lab::Target);
        QVERIFY(waitIdle(scan()->IPScanStart));
    }
};

static int runTests(int argc, char** argv) {
    QApplication app(argc, argv);
    IcmpPages test;
    return QTest::qExec(&test, argc, argv);
}

int main(int argc, char** argv) {
    return lab::labMain(argc, argv, {QStringLiteral("pingSeries"), QStringLiteral("traceroute6")}, runTests);
}

#include "tst_icmp_pages.moc"
