// Loading and saving the main window's settings and stored server lists.
#include "dns/dns_page.h"
#include "icmp/ipscan_page.h"
#include "icmp/ping_page.h"
#include "icmp/traceroute_page.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"
#include "portscan/portscan_page.h"
#include "query/finger_page.h"
#include "query/timequote_page.h"
#include "query/whois_page.h"
#include "core/app_info.h"
#include "widgets/combo_lists.h"
#include "shell/main_window.h"
#include "settings/server_lists.h"
#include "settings/settings_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

namespace velt {

namespace {

void saveText(const QString& key, const QLineEdit* field) {
    SaveSettingValue(key, field->text());
}

} // namespace

void VeltNTForm::LoadSettings() {
    LoadServerList(HostNameBox, HostListName, QString());
    LoadServerList(dnsPage->DNSServer, DnsListName, QString());

    whoisPage->WhoisDomain->setText(LoadSettingValue(QStringLiteral("LastWhoisDomain"), QString()));
    ipScanPage->StartIP->setText(LoadSettingValue(QStringLiteral("StartIP"), QString()));
    ipScanPage->EndIP->setText(LoadSettingValue(QStringLiteral("EndIP"), QString()));
    traceroutePage->ResolveHosts->setChecked(settingChecked(LoadSettingValue(QStringLiteral("ResolveHosts"), "0")));

    pingPage->PingTimes->setText(LoadSettingValue(QStringLiteral("PingTimes"), QStringLiteral("3")));
    pingPage->PingText->setText(LoadSettingValue(QStringLiteral("PingText"), QStringLiteral("PING")));
    pingPage->PingDelay->setText(LoadSettingValue(QStringLiteral("PingDelay"), QStringLiteral("0")));

    LoadServerList(whoisPage->WhoisServer, WhoisListName, builtInWhoisServers().constFirst());
    whoisPage->WhoisDomain->setText(LoadSettingValue(QStringLiteral("LastWhoisDomain"), QString()));
    if (whoisPage->WhoisServer->count() == 0)
        appendComboEntries(whoisPage->WhoisServer, builtInWhoisServers());

    fingerPage->FingerQuery->setText(LoadSettingValue(QStringLiteral("FingerQuery"), QString()));
    portScanPage->ScanBeginPort->setText(LoadSettingValue(QStringLiteral("ScanBeginPort"), QStringLiteral("1")));
    portScanPage->ScanEndPort->setText(LoadSettingValue(QStringLiteral("ScanEndPort"), QStringLiteral("65530")));
    portScanPage->PortScanIP->setText(LoadSettingValue(QStringLiteral("PortScanIP"), QString()));

    // The two scan kinds are one group of option buttons: Remote wins when both read true, and
    // Local stands when neither does, so that a scan kind is always chosen.
    const bool local = settingBool(LoadSettingValue(QStringLiteral("ScanLocalPorts"), settingText(true)), true);
    const bool remote = settingBool(LoadSettingValue(QStringLiteral("ScanRemotePorts"), settingText(false)), false);
    portScanPage->ScanLocalPorts->setChecked(local || !remote);
    portScanPage->ScanRemotePorts->setChecked(remote);

    portScanPage->PScanMS->setText(LoadSettingValue(QStringLiteral("PScanMS"), QStringLiteral("500")));

    LoadServerList(timeQuotePage->QODServer, QodListName, QString());
    LoadServerList(timeQuotePage->TimeServer, TimeListName, QString());
    if (timeQuotePage->TimeServer->count() == 0)
        appendComboEntries(timeQuotePage->TimeServer, builtInTimeServers());
}

void VeltNTForm::SaveSettings() {
    SaveSettingValue(QStringLiteral("LastButton"), QString::number(LastButton));
    SaveServerList(HostNameBox, HostListName);
    SaveServerList(dnsPage->DNSServer, DnsListName);
    saveText(QStringLiteral("StartIP"), ipScanPage->StartIP);
    saveText(QStringLiteral("EndIP"), ipScanPage->EndIP);
    SaveSettingValue(QStringLiteral("ResolveHosts"), traceroutePage->ResolveHosts->isChecked() ? "1" : "0");
    saveText(QStringLiteral("PingTimes"), pingPage->PingTimes);
    saveText(QStringLiteral("PingText"), pingPage->PingText);
    saveText(QStringLiteral("PingDelay"), pingPage->PingDelay);
    SaveServerList(whoisPage->WhoisServer, WhoisListName);
    saveText(QStringLiteral("LastWhoisDomain"), whoisPage->WhoisDomain);
    saveText(QStringLiteral("FingerQuery"), fingerPage->FingerQuery);
    saveText(QStringLiteral("ScanBeginPort"), portScanPage->ScanBeginPort);
    saveText(QStringLiteral("ScanEndPort"), portScanPage->ScanEndPort);
    saveText(QStringLiteral("PortScanIP"), portScanPage->PortScanIP);
    SaveSettingValue(QStringLiteral("ScanLocalPorts"), settingText(portScanPage->ScanLocalPorts->isChecked()));
    SaveSettingValue(QStringLiteral("ScanRemotePorts"), settingText(portScanPage->ScanRemotePorts->isChecked()));
    saveText(QStringLiteral("PScanMS"), portScanPage->PScanMS);
    SaveServerList(timeQuotePage->QODServer, QodListName);
    SaveServerList(timeQuotePage->TimeServer, TimeListName);

    // The window closes all the same; the user must know that this session's values are lost.
    SettingsStore& store = settingsStore();
    if (!store.flush()) {
        dialogs().message(ProductName,
                          QStringLiteral("The settings could not be saved to the file\n\n%1\n\nThe values typed, the "
                                         "last page used and the host and server lists of this session will not be "
                                         "there at the next start.")
                              .arg(QDir::toNativeSeparators(store.filePath())),
                          Dialogs::Icon::Warning);
    }
}

} // namespace velt
