#include "loaded_form.h"
#include "localinfo/localinfo_page.h"
#include "netbios/netbios_form.h"
#include "netbios/netbios_module.h"
#include "platform/host_lookup.h"
#include "private_network.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include <memory>

using namespace velt;

// The window against peers on this test's own network: the test enters a new
// network and mount namespace with its own hosts file (the machine's host name points at the
// veth address nmbd serves), so no query and no name lookup leaves it.

namespace {

QString g_skip; // why the tests cannot run on a network of their own
const QString nmbdAddress = QStringLiteral("10.77.0.1");
const QString transmitText = QStringLiteral("An error occurred while attempting to transmit to the requested host.  "
                                            "Please check the Host Name, IP Address, or NetBIOS Name for an input "
                                            "error.");

bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(15000))
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// "NAME<1E>GROUP" for each name line of a table, as nmblookup or the window shows it.
QSet<QString> nmblookupNames(const QByteArray& output) {
    QSet<QString> names;
    static const QRegularExpression line(QStringLiteral(R"(^\s+(.{1,15}?)\s*<([0-9a-fA-F]{2})> - (<GROUP> )?)"));
    for (const QString& text : QString::fromLatin1(output).split(QLatin1Char('\n'))) {
        const auto match = line.match(text);
        if (match.hasMatch())
            names.insert(match.captured(1) + QLatin1Char('<') + match.captured(2).toUpper() + QLatin1Char('>') +
                         (match.captured(3).isEmpty() ? QStringLiteral("UNIQUE") : QStringLiteral("GROUP")));
    }
    return names;
}

QSet<QString> windowNames(const QString& text) {
    QSet<QString> names;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.size() < 27 || line[15] != QLatin1Char('<') || line[18] != QLatin1Char('>'))
            continue;
        names.insert(line.left(15).trimmed() + line.mid(15, 4) + line.mid(21, 12).trimmed());
    }
    return names;
}

QString nmblookupMac(const QByteArray& output) {
    const auto match =
        QRegularExpression(QStringLiteral("MAC Address = ([0-9A-F-]{17})")).match(QString::fromLatin1(output));
    return match.captured(1);
}

// The 50 bytes a node-status reply to `request` starts with: its id, the response flags, one
// answer with the asked name, type node status, class Internet.
QByteArray replyHeader(const QByteArray& request) {
    return request.left(2) + QByteArray::fromHex("84000000000100000000") + request.mid(12, 34) +
           QByteArray::fromHex("00210001");
}

// A reply to `request` holding one name, with the unit id.
QByteArray oneNameReply(const QByteArray& request, const QByteArray& name) {
    QByteArray table = replyHeader(request) + QByteArray(6, '\0');
    table.append('\x01');
    table.append(name.leftJustified(15, ' ') + QByteArray::fromHex("000400") + QByteArray(6, '\0'));
    return table;
}

} // namespace

class TestNetBiosWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_nmbd;
    ScriptedDialogs m_dialogs;
    QByteArray m_lookup; // nmblookup -A of the nmbd host

    void writeFile(const QString& name, const QByteArray& content) {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // nmbd on the veth address, started once; the names it registers take a few seconds.
    void startNmbd() {
        if (m_nmbd)
            return;
        const QString nmbd = QStandardPaths::findExecutable(QStringLiteral("nmbd"), {"/usr/sbin", "/usr/bin"});
        if (nmbd.isEmpty())
            QSKIP("nmbd is not installed (Debian package samba)");
        for (const char* sub : {"lock", "state", "cache", "private", "pid", "ncalrpc"})
            QVERIFY(QDir(m_dir.path()).mkpath(QLatin1String(sub)));
        const QString d = m_dir.path();
        writeFile(QStringLiteral("smb.conf"),
                  QStringLiteral("[global]\n netbios name = VELTNBTEST\n workgroup = VELTGROUP\n"
                                 " interfaces = veltnbA\n bind interfaces only = yes\n"
                                 " disable netbios = no\n local master = no\n"
                                 " lock directory = %1/lock\n state directory = %1/state\n"
                                 " cache directory = %1/cache\n private dir = %1/private\n"
                                 " pid directory = %1/pid\n ncalrpc dir = %1/ncalrpc\n"
                                 " log file = %1/log.%m\n")
                      .arg(d)
                      .toUtf8());
        m_nmbd = std::make_unique<QProcess>();
        // nmbd goes with the test, however the test ends.
        m_nmbd->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_nmbd->start(nmbd, {QStringLiteral("-F"), QStringLiteral("--no-process-group"), QStringLiteral("-s"),
                             m_dir.filePath(QStringLiteral("smb.conf"))});
        QVERIFY(m_nmbd->waitForStarted(5000));
        for (int attempt = 0; attempt < 40; ++attempt) {
            QByteArray output;
            run(QStringLiteral("nmblookup"), {"-s", m_dir.filePath(QStringLiteral("smb.conf")), "-A", nmbdAddress},
                &output);
            if (nmblookupNames(output).size() >= 5) {
                m_lookup = output;
                return;
            }
            QTest::qWait(500);
        }
        QFAIL("nmbd did not register its names");
    }

    std::unique_ptr<NetBiosForm> openWindow() {
        auto form = std::make_unique<NetBiosForm>();
        form->show();
        return form;
    }

private slots:
    void initTestCase() {
        if (!velttest::insidePrivateNetwork())
            QSKIP(qPrintable(g_skip));
        QVERIFY(m_dir.isValid());
        writeFile(QStringLiteral("hosts"),
                  QStringLiteral("127.0.0.1 localhost\n%1 %2\n").arg(nmbdAddress, localHostName()).toUtf8());
        writeFile(QStringLiteral("resolv.conf"), "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n");
        writeFile(QStringLiteral("nsswitch.conf"), "hosts: files\n");
        for (const char* file : {"hosts", "resolv.conf", "nsswitch.conf"})
            QVERIFY(run(QStringLiteral("mount"), {"--bind", m_dir.filePath(QLatin1String(file)),
                                                  QStringLiteral("/etc/") + QLatin1String(file)}));
        QVERIFY(run("ip", {"link", "set", "lo", "up"}));
        QVERIFY(run("ip", {"link", "add", "veltnbA", "type", "veth", "peer", "name", "veltnbB"}));
        QVERIFY(run("ip", {"addr", "add", nmbdAddress + "/24", "dev", "veltnbA"}));
        QVERIFY(run("ip", {"link", "set", "veltnbA", "up"}));
        QVERIFY(run("ip", {"link", "set", "veltnbB", "up"}));
        setDialogs(&m_dialogs);
    }
    void init() { m_dialogs.shown.clear(); }
    void cleanupTestCase() {
        setDialogs(nullptr);
        if (m_nmbd) {
            m_nmbd->kill();
            m_nmbd->waitForFinished(5000);
        }
    }

    // A reply to our request too short for its names is refused with a message, and the former
    // table stays.
    void shortReplies_data() {
        QTest::addColumn<QByteArray>("body"); // what follows the reply's 50-byte header
        QTest::newRow("header only") << QByteArray();
        QTest::newRow("no count") << QByteArray(6, '\0');
        QByteArray threeHoldingTwo(6, '\0');
        threeHoldingTwo.append('\x03');
        threeHoldingTwo.append(QByteArray(2 * 18 + 6, 'A'));
        QTest::newRow("3 names announced, 2 held") << threeHoldingTwo;
    }
    void shortReplies() {
        QFETCH(QByteArray, body);
        QUdpSocket peer;
        QVERIFY(peer.bind(QHostAddress(QStringLiteral("127.0.0.1")), 137));
        auto form = openWindow();
        form->NetBiosText->setPlainText(QStringLiteral("former table"));
        form->NetBiosHost->setText(QStringLiteral("127.0.0.1"));
        form->QueryHostButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(peer.hasPendingDatagrams(), 5000);
        const QNetworkDatagram request = peer.receiveDatagram();
        QCOMPARE(request.data().size(), 50);
        QCOMPARE(request.data(),
                 nodeStatusRequest(quint16((uchar(request.data()[0]) << 8) | uchar(request.data()[1]))));
        peer.writeDatagram(replyHeader(request.data()) + body, request.senderAddress(), request.senderPort());
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.count(QStringLiteral("message")), 1, 5000);
        QCOMPARE(m_dialogs.shown[0].title, QStringLiteral("Velt Network Tools"));
        QCOMPARE(m_dialogs.shown[0].text, QStringLiteral("Host Could Not Provide Requested Information"));
        QCOMPARE(m_dialogs.shown[0].icon, Dialogs::Icon::Information);
        QCOMPARE(form->NetBiosText->toPlainText(), QStringLiteral("former table"));
    }

    // A datagram from the host asked that is not the reply to our request (stale or forged id, no
    // response bit, another record type, too short to tell) is ignored, and the real reply that
    // follows it is shown.
    void foreignRepliesIgnored_data() {
        QTest::addColumn<int>("at");   // byte of a real reply changed, or -1
        QTest::addColumn<int>("flip"); // bits flipped there
        QTest::addColumn<int>("size"); // cut to this size, or -1
        QTest::newRow("other id") << 1 << 0x5A << -1;
        QTest::newRow("not a response") << 2 << 0x80 << -1;
        QTest::newRow("no answer") << 7 << 0x01 << -1;
        QTest::newRow("name query record") << 47 << 0x01 << -1;
        QTest::newRow("empty") << -1 << 0 << 0;
        QTest::newRow("one byte") << -1 << 0 << 1;
    }
    void foreignRepliesIgnored() {
        QFETCH(int, at);
        QFETCH(int, flip);
        QFETCH(int, size);
        QUdpSocket peer;
        QVERIFY(peer.bind(QHostAddress(QStringLiteral("127.0.0.1")), 137));
        auto form = openWindow();
        form->NetBiosHost->setText(QStringLiteral("127.0.0.1"));
        form->QueryHostButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(peer.hasPendingDatagrams(), 5000);
        const QNetworkDatagram request = peer.receiveDatagram();
        QByteArray forged = oneNameReply(request.data(), "FORGED");
        if (at >= 0)
            forged[at] = char(forged[at] ^ flip);
        if (size >= 0)
            forged.truncate(size);
        peer.writeDatagram(forged, request.senderAddress(), request.senderPort());
        peer.writeDatagram(oneNameReply(request.data(), "TRUEPEER"), request.senderAddress(), request.senderPort());
        QTRY_VERIFY_WITH_TIMEOUT(form->NetBiosText->toPlainText().contains(QLatin1String("TRUEPEER")), 5000);
        QVERIFY(!form->NetBiosText->toPlainText().contains(QLatin1String("FORGED")));
        QCOMPARE(m_dialogs.shown.size(), 0);
    }

    // Only the host asked may answer: a table from another sender is not shown.
    void otherSendersIgnored() {
        QUdpSocket peer, stranger;
        QVERIFY(peer.bind(QHostAddress(QStringLiteral("127.0.0.1")), 137));
        QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        auto form = openWindow();
        form->NetBiosHost->setText(QStringLiteral("127.0.0.1"));
        form->QueryHostButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(peer.hasPendingDatagrams(), 5000);
        const QNetworkDatagram request = peer.receiveDatagram();
        // The stranger's table goes first; the host's own follows it, so once the host's is shown
        // the stranger's has been read and dropped.
        stranger.writeDatagram(oneNameReply(request.data(), "STRANGER"), request.senderAddress(), request.senderPort());
        peer.writeDatagram(oneNameReply(request.data(), "TRUEPEER"), request.senderAddress(), request.senderPort());
        QTRY_VERIFY_WITH_TIMEOUT(form->NetBiosText->toPlainText().contains(QLatin1String("TRUEPEER")), 5000);
        QVERIFY(!form->NetBiosText->toPlainText().contains(QLatin1String("STRANGER")));
        QCOMPARE(m_dialogs.shown.size(), 0);
    }

    // Nothing listens on the port: the system's port-unreachable answer is the socket's error.
    void portUnreachable() {
        auto form = openWindow();
        form->NetBiosHost->setText(QStringLiteral("127.0.0.2"));
        form->QueryHostButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.count(QStringLiteral("message")), 1, 5000);
        QCOMPARE(m_dialogs.shown[0].title, QStringLiteral("duDIREZAZ"));
        QVERIFY2(m_dialogs.shown[0].text.startsWith(QLatin1String("Winsock ERROR: (10054) - ")),
                 qPrintable(m_dialogs.shown[0].text));
    }

    // A host that cannot be resolved cannot be sent to.
    void transmitError() {
        auto form = openWindow();
        form->NetBiosText->setPlainText(QStringLiteral("kept"));
        form->NetBiosHost->setText(QStringLiteral("no-such-host.invalid"));
        form->QueryHostButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.count(QStringLiteral("message")), 1, 10000);
        QCOMPARE(m_dialogs.shown[0].title, QStringLiteral("duDIREZAZ"));
        QCOMPARE(m_dialogs.shown[0].text, transmitText);
        QCOMPARE(form->NetBiosText->toPlainText(), QStringLiteral("kept"));
    }

    // At open the window asks the local host (here: the machine's name, which this namespace's
    // hosts file gives nmbd's address) and shows the same names nmblookup reports.
    void realNmbdAtOpen() {
        startNmbd();
        auto form = openWindow();
        form->Form_Load(localHostName());
        QCOMPARE(form->NetBiosHost->text(), localHostName());
        QTRY_VERIFY_WITH_TIMEOUT(!form->NetBiosText->toPlainText().isEmpty(), 10000);
        const QString text = form->NetBiosText->toPlainText();
        QCOMPARE(windowNames(text), nmblookupNames(m_lookup));
        QVERIFY(text.startsWith(QLatin1String("         NetBIOS Machine Name Table\n")));
        QVERIFY(text.contains(QStringLiteral("MAC Address = ") + nmblookupMac(m_lookup)));
        QVERIFY2(text.contains(QLatin1String("VELTGROUP      <1E>  GROUP       Registered")), qPrintable(text));
        QCOMPARE(m_dialogs.shown.size(), 0);
    }

    // The localhost page's button opens the window on the local host, which answers at once.
    void openedFromLocalhostPage() {
        startNmbd();
        setDialogs(nullptr);
        {
            LoadedForm loaded;
            QPushButton* button = loaded.form->localInfoPage->NetBiosButton;
            QCOMPARE(button->text(), QStringLiteral("&NetBIOS"));
            QCOMPARE(button->toolTip(), QStringLiteral("Retrieve NetBIOS Information For A Certain Machine"));
            button->click();
            auto* form = loaded.form->findChild<NetBiosForm*>();
            QVERIFY(form);
            QVERIFY(form->isVisible());
            QCOMPARE(form->windowTitle(), QStringLiteral("Velt Network Tools - NetBIOS Query"));
            QCOMPARE(form->NetBiosHost->text(), localHostName());
            QTRY_VERIFY_WITH_TIMEOUT(!form->NetBiosText->toPlainText().isEmpty(), 10000);
            QCOMPARE(windowNames(form->NetBiosText->toPlainText()), nmblookupNames(m_lookup));
            QPointer<NetBiosForm> guard(form);
            form->OKButton->click();
            QTRY_VERIFY(!guard); // unloaded
            QCOMPARE(loaded.dialogs.shown.size(), 0);
        }
        setDialogs(&m_dialogs);
    }

    // A typed address is asked on the button; Clear empties the text.
    void realNmbdTypedAddress() {
        startNmbd();
        auto form = openWindow();
        form->NetBiosHost->setText(nmbdAddress);
        form->QueryHostButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form->NetBiosText->toPlainText().isEmpty(), 10000);
        QCOMPARE(windowNames(form->NetBiosText->toPlainText()), nmblookupNames(m_lookup));
        form->ClearText->click();
        QCOMPARE(form->NetBiosText->toPlainText(), QString());
    }
};

int main(int argc, char** argv) {
    // Its own network and mount namespace; the hosts file, which needs the window's view of the
    // machine's name, is bound over once the test runs.
    g_skip = velttest::enterPrivateNetwork();
    QApplication app(argc, argv);
    TestNetBiosWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_netbios_window.moc"
