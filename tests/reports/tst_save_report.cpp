#include "icmp/ping_page.h"
#include "loaded_form.h"
#include "portscan/portscan_page.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace velt;

// SaveToFile as the user meets it: the dialog, the file, the status line and the messages.
class TestSaveReport : public QObject {
    Q_OBJECT

    std::unique_ptr<LoadedForm> m_loaded;
    VeltNTForm* m_form = nullptr;
    std::unique_ptr<QTemporaryDir> m_outDir;
    QTemporaryDir& m_out() { return *m_outDir; }

    void pingThreeTimes() {
        m_form->SelectPage(4);
        m_form->HostNameBox->setEditText(QStringLiteral("target.example"));
        for (const char* ms : {"1", "2", "1"})
            new QTreeWidgetItem(m_form->pingPage->PINGLV, {"192.0.2.7", "4", ms, "64", "Success"});
    }

    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() {
        m_outDir = std::make_unique<QTemporaryDir>();
        m_loaded = std::make_unique<LoadedForm>();
        m_form = m_loaded->form.get();
    }
    void cleanup() {
        m_form = nullptr;
        m_loaded.reset();
    }

    void savedAsChosen() {
        pingThreeTimes();
        const QString path = m_out().filePath(QStringLiteral("Ping Report.txt"));
        m_loaded->dialogs.saveAnswers = {path};
        m_form->SaveToFile->click();

        QCOMPARE(m_loaded->dialogs.count(QStringLiteral("save")), 1);
        QCOMPARE(m_loaded->dialogs.shown.constFirst().title, QStringLiteral("Save File As..."));
        QCOMPARE(m_loaded->dialogs.shown.constFirst().text, QStringLiteral("Text Files (*.txt)|*.txt"));
        QCOMPARE(m_form->statusText(), QStringLiteral("Information Saved To File."));
        const ScriptedDialogs::Shown& told = m_loaded->dialogs.shown.constLast();
        QCOMPARE(told.title, QStringLiteral("Velt Network Tools"));
        // The path as chosen, in its own letter case: that is the file's name here.
        QCOMPARE(told.text, QStringLiteral("Output Saved As: \r\n\r\n") + path);
        QCOMPARE(told.icon, Dialogs::Icon::Exclamation);

        const QByteArray file = readAll(path);
        QVERIFY(file.startsWith("Velt Network Tools V4.2.001\t("));
        QVERIFY(
            file.contains("Output From the Ping Utility...\r\n\r\nPing Host: target.example\r\n"
                          "Number Of Ping Times: 3\r\nPacket Time to Live (TTL): 255\r\nPing Text Sent: PING\r\n\r\n"
                          "IP Address\tBytes\tMS\tTTL\t\r\n192.0.2.7\t4\t1\t64\t\r\n192.0.2.7\t4\t2\t64\t\r\n"));
        QVERIFY(file.endsWith("\t\r\n\r\n\r\n##################### END OF REPORT #####################\r\n"));
        QVERIFY(!file.contains("Success"));
    }

    void cancelledWritesNothing() {
        pingThreeTimes();
        m_form->SaveToFile->click();
        QCOMPARE(m_form->statusText(), QStringLiteral("Information NOT Saved To File."));
        QCOMPARE(m_loaded->dialogs.count(QStringLiteral("message")), 0);
        QVERIFY(QDir(m_out().path()).isEmpty());
    }

    void failureIsToldAndLeavesTheStatus() {
        m_form->SelectPage(7);
        const QString status = m_form->statusText();
        m_loaded->dialogs.saveAnswers = {m_out().filePath(QStringLiteral("no such folder/scan.txt"))};
        m_form->SaveToFile->click();
        QCOMPARE(m_form->statusText(), status);
        const ScriptedDialogs::Shown& told = m_loaded->dialogs.shown.constLast();
        QCOMPARE(told.kind, QStringLiteral("message"));
        QCOMPARE(told.icon, Dialogs::Icon::Error);
        QCOMPARE(told.text,
                 QStringLiteral("Error While Saving File:\r\nportscan.txt\r\n\r\nNo such file or directory (2)"));
        QVERIFY(QDir(m_out().path()).isEmpty());
    }

    void everyPageHasItsReport_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("DNS") << 1 << "dnsquery.txt";
        QTest::newRow("IP Scanner") << 2 << "ipscan.txt";
        QTest::newRow("Traceroute") << 3 << "tracert.txt";
        QTest::newRow("Ping") << 4 << "ping.txt";
        QTest::newRow("Whois") << 5 << "whois.txt";
        QTest::newRow("Finger") << 6 << "finger.txt";
        QTest::newRow("Port Scanner") << 7 << "portscan.txt";
        QTest::newRow("Time And Quote") << 8 << "qodtime.txt";
        QTest::newRow("Localhost") << 9 << "localinfo.txt";
    }
    void everyPageHasItsReport() {
        QFETCH(int, page);
        QFETCH(QString, fileName);
        m_form->SelectPage(page);
        const std::optional<PageReport> report = m_form->currentPageReport();
        QVERIFY(report);
        QCOMPARE(report->fileName, fileName);
    }

    void dialogOpensInTheUsersFolder() {
        const QString folder = VeltNTForm::reportFolder();
        QVERIFY(folder.endsWith(u'/'));
        QVERIFY(QDir(folder).exists());
        QVERIFY(!folder.startsWith(QCoreApplication::applicationDirPath()));
    }
};

QTEST_MAIN(TestSaveReport)
#include "tst_save_report.moc"
