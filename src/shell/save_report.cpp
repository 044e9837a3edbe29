// The SaveToFile button: the report of the page in front, written where the user chooses.
#include "core/app_info.h"
#include "dns/dns_page.h"
#include "icmp/ipscan_page.h"
#include "icmp/ping_page.h"
#include "icmp/traceroute_page.h"
#include "localinfo/localinfo_page.h"
#include "platform/dialogs.h"
#include "portscan/portscan_page.h"
#include "query/finger_page.h"
#include "query/timequote_page.h"
#include "query/whois_page.h"
#include "reports/report_layouts.h"
#include "reports/report_writer.h"
#include "shell/main_window.h"
#include "widgets/list_table.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>

namespace velt {

std::optional<PageReport> VeltNTForm::currentPageReport() const {
    const QString host = HostNameBox->currentText();
    if (CurrentTool == QLatin1String("DNS"))
        return reports::dns(host, dnsPage->DNSServer->currentText(), listTable(dnsPage->DNSLV));
    if (CurrentTool == QLatin1String("IP Scanner"))
        return reports::ipScanner(ipScanPage->StartIP->text(), ipScanPage->FirstThree->text(),
                                  ipScanPage->EndIP->text(), listTable(ipScanPage->IPSCANLV));
    if (CurrentTool == QLatin1String("Traceroute"))
        return reports::traceroute(host, listTable(traceroutePage->TRLV));
    if (CurrentTool == QLatin1String("Ping"))
        return reports::ping(host, pingPage->PingTimes->text(), pingPage->PacketTTL->currentText(),
                             pingPage->PingText->text(), listTable(pingPage->PINGLV));
    if (CurrentTool == QLatin1String("Whois"))
        return reports::whois(whoisPage->WhoisServer->currentText(), whoisPage->WhoisDomain->text(),
                              whoisPage->txtWhois->toPlainText());
    if (CurrentTool == QLatin1String("Finger"))
        return reports::finger(fingerPage->FingerQuery->text(), fingerPage->FingerText->toPlainText());
    if (CurrentTool == QLatin1String("Port Scanner"))
        return reports::portScanner(portScanPage->ScanBeginPort->text(), portScanPage->ScanEndPort->text(),
                                    portScanPage->ScanRemotePorts->isChecked(), portScanPage->PortScanIP->text(),
                                    listTable(portScanPage->PORTSCANLV));
    if (CurrentTool == QLatin1String("QOD") || CurrentTool == QLatin1String("Time"))
        return reports::timeAndQuote(timeQuotePage->QODServer->currentText(), timeQuotePage->QODText->toPlainText(),
                                     timeQuotePage->TimeServer->currentText(), timeQuotePage->TimeText->text());
    if (CurrentTool == QLatin1String("LocalInfo"))
        return reports::localInfo(listTable(localInfoPage->LILV));
    return std::nullopt;
}

QString VeltNTForm::reportFolder() {
    // The program's own folder is no place for a user's files here; the documents folder (or home) is.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void VeltNTForm::saveReport() {
    const std::optional<PageReport> report = currentPageReport();
    if (!report)
        return;
    const QString text = reportText(*report, reportHeaderLine(appVersion(), QDateTime::currentDateTime(), QLocale()));

    m_openSave.DefaultExt = QStringLiteral("txt");
    m_openSave.DialogTitle = QStringLiteral("Save File As...");
    m_openSave.FileName.clear();
    m_openSave.Filter = QStringLiteral("Text Files (*.txt)|*.txt");
    m_openSave.FilterIndex = 1;
    m_openSave.flags = clsOpenSave::OverwritePrompt;
    m_openSave.InitDir = reportFolder();
    m_openSave.CancelError = false;
    m_openSave.ShowSave();

    const QString path = m_openSave.FileName.trimmed();
    if (path.isEmpty()) {
        SetStatus(QStringLiteral("Information NOT Saved To File."));
        return;
    }
    const ReportWriteResult written = writeReportFile(path, reportFileBytes(text));
    if (!written.ok) {
        dialogs().message(ProductName,
                          QStringLiteral("Error While Saving File:\r\n") + report->fileName +
                              QStringLiteral("\r\n\r\n") + written.errorDescription + QStringLiteral(" (") +
                              QString::number(written.errorNumber) + QStringLiteral(")"),
                          Dialogs::Icon::Error);
        return;
    }
    SetStatus(QStringLiteral("Information Saved To File."));
    // The path as it is: on this system a name in other letter case is another file.
    dialogs().message(ProductName, QStringLiteral("Output Saved As: \r\n\r\n") + path, Dialogs::Icon::Exclamation);
}

} // namespace velt
