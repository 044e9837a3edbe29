#pragma once

#include "dns/dns_page.h"
#include "icmp/ping_page.h"
#include "portscan/portscan_page.h"
#include "query/timequote_page.h"
#include "query/whois_page.h"
#include "scripted_dialogs.h"
#include "settings/settings_store.h"
#include "shell/main_window.h"

#include <QTemporaryDir>

#include <memory>

// A loaded and shown main window, as at a program start: its settings store is read from the given
// file (or a fresh one in a temporary folder), the dialogs are scripted (its own stand-in, or the
// one given). Both seams are put back when it goes.
struct LoadedForm {
    QTemporaryDir dir;
    std::unique_ptr<velt::SettingsStore> store;
    ScriptedDialogs dialogs;
    std::unique_ptr<velt::VeltNTForm> form;

    explicit LoadedForm(const QString& storePath = {}, velt::Dialogs* otherDialogs = nullptr) {
        store = std::make_unique<velt::SettingsStore>(storePath.isEmpty() ? dir.filePath(QStringLiteral("settings.ini"))
                                                                          : storePath);
        velt::setSettingsStore(store.get());
        velt::setDialogs(otherDialogs ? otherDialogs : &dialogs);
        form = std::make_unique<velt::VeltNTForm>();
        form->Form_Load();
        form->show();
    }
    ~LoadedForm() {
        form.reset();
        velt::setDialogs(nullptr);
        velt::setSettingsStore(nullptr);
    }
    LoadedForm(const LoadedForm&) = delete;
    LoadedForm& operator=(const LoadedForm&) = delete;

    // Makes this window's store the program's again, when a test runs several "users" at once.
    void activate() const { velt::setSettingsStore(store.get()); }

    velt::DnsPage* dns() const { return form->dnsPage; }
    velt::PingPage* ping() const { return form->pingPage; }
    velt::PortScanPage* scan() const { return form->portScanPage; }
    velt::TimeQuotePage* timeQuote() const { return form->timeQuotePage; }
    velt::WhoisPage* whois() const { return form->whoisPage; }
};
