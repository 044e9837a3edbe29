#include "icmp/ping_page.h"

#include "core/app_info.h"
#include "core/run_context.h"
#include "core/text_services.h"
#include "icmp/awaited_lookups.h"
#include "icmp/echo.h"
#include "icmp/echo_series.h"
#include "net/sockets.h"
#include "platform/dialogs.h"
#include "widgets/combo_lists.h"
#include "widgets/field_settings.h"
#include "widgets/form_widgets.h"
#include "widgets/page_services.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace velt {

PingPage::PingPage(PageServices& services, QGroupBox* frame, QObject* parent) : ToolPage(services, frame, parent) {
    PingOptionsFrame =
        ui::frame(frame, QStringLiteral("PingOptionsFrame"), QStringLiteral("Ping Options"), {8, 60, 438, 54});
    // The delay caption is the longest, so its column is the widest: wide enough for the caption in
    // the default font, the packet size column after it the narrower for it.
    const int x[4] = {8, 104, 200, 330};
    const int w[4] = {90, 90, 126, 100};
    ui::label(PingOptionsFrame, QStringLiteral("PingTimesLabel"), QStringLiteral("Times To Ping"),
              {x[0], 16, w[0], 14});
    ui::label(PingOptionsFrame, QStringLiteral("PingTextLabel"), QStringLiteral("Text To Send"), {x[1], 16, w[1], 14});
    ui::label(PingOptionsFrame, QStringLiteral("PingDelayLabel"), QStringLiteral("Delay Between Pings"),
              {x[2], 16, w[2], 14});
    ui::label(PingOptionsFrame, QStringLiteral("PacketTTLLabel"), QStringLiteral("Packet Size"), {x[3], 16, w[3], 14});
    PingTimes = ui::lineEdit(PingOptionsFrame, QStringLiteral("PingTimes"), {x[0], 30, w[0], 20},
                             QStringLiteral("Specify The Number of Times To Ping The Host Specified, 0 = Infinity"),
                             QStringLiteral("3"));
    PingText = ui::lineEdit(PingOptionsFrame, QStringLiteral("PingText"), {x[1], 30, w[1], 20},
                            QStringLiteral("Specify The Text String To Ping The Host With"), QStringLiteral("PING"));
    PingDelay =
        ui::lineEdit(PingOptionsFrame, QStringLiteral("PingDelay"), {x[2], 30, w[2], 20},
                     QStringLiteral("Specify The Number of Seconds To Delay Between Each Ping"), QStringLiteral("0"));
    // The time-to-live is one byte: only the listed values can be chosen.
    PacketTTL = ui::comboBox(PingOptionsFrame, QStringLiteral("PacketTTL"), {x[3], 30, w[3], 20},
                             QStringLiteral("Select The Packet Length of the Ping Operation"), false);
    PINGLV = ui::resultList(frame, QStringLiteral("PINGLV"), {8, 118, 438, 134},
                            QStringLiteral("Ping Results, Double-Click To Copy Row Data To Windows Clipboard"));
    PingStart = ui::button(frame, QStringLiteral("PingStart"), QStringLiteral("Start"), {8, 256, 218, 26},
                           QStringLiteral("Start The Ping Operation"), QStringLiteral("StartButton"));
    PingStop = ui::button(frame, QStringLiteral("PingStop"), QStringLiteral("Stop"), {228, 256, 218, 26},
                          QStringLiteral("Stop The Ping Operation After The Next Ping"), QStringLiteral("StopButton"));
    PingStop->setEnabled(false);
    // A paste longer than one echo request can carry must reach the length check, not be cut.
    PingText->setMaxLength(MaxEchoPayload + 1);

    connect(PingStart, &QPushButton::clicked, this, [this] { this->services().startOperation(runSeries()); });
    connect(PingStop, &QPushButton::clicked, this, [this] { this->services().setCancelOperation(true); });
}

QCoro::Task<> PingPage::runSeries() {
    PageServices& page = services();
    QComboBox* host = page.hostBox();
    if (page.HostMissing(host->currentText()))
        co_return;
    const double times = leadingNumber(PingTimes->text());
    if (times < 0 || times > 32767) {
        dialogs().message(
            ProductName,
            QStringLiteral("The 'Ping Times' Value Cannot Be Over 32,767 or Less Than 0. (0 = Infinite Times)"),
            Dialogs::Icon::Information);
        co_return;
    }
    int count = int(roundHalfEven(times));
    if (count == 0)
        count = EchoSeries::Endless;
    const QString payload = PingText->text().trimmed();
    if (payload.size() > MaxEchoPayload) {
        dialogs().message(ProductName,
                          QStringLiteral("The 'Text To Send' Value Cannot Be Longer Than 65,507 Characters, The Most "
                                         "One Ping Can Carry."),
                          Dialogs::Icon::Information);
        co_return;
    }

    page.setCancelOperation(false);
    PingStart->setEnabled(false);
    PingStop->setEnabled(true);
    rememberComboEntry(host);
    RunContext& context = page.runContext();
    if (!StartSockets()) {
        dialogs().message(ProductName, QStringLiteral("Windows Sockets Is Not Responding."), Dialogs::Icon::Error);
    } else {
        const QString address = co_await icmp_lookups::addressOf(context, host->currentText());
        const QString name = co_await icmp_lookups::nameOf(context, address);
        context.setStatus(QStringLiteral("Pinging ") + name + QStringLiteral("..."));
        PINGLV->clear();

        EchoSeries series;
        series.onRow = [this](const PingRow& row) {
            auto* item = new QTreeWidgetItem(PINGLV, {row.address, QString::number(row.bytes), QString::number(row.ms),
                                                      QString::number(row.ttl), row.statusText});
            item->setIcon(0, services().lvImages().value(row.icon - 1));
            PINGLV->scrollToItem(item);
        };
        const EchoSeries::Request request{address,          name, count, payload, PacketTTL->currentText().toInt(),
                                          PingDelay->text()};
        const bool socketOpened = co_await series.run(context, request);
        if (!socketOpened)
            dialogs().message(ProductName, series.openFailure(), Dialogs::Icon::Error);
        EndSockets();
    }
    co_await context.activityDone();
    context.setStatus(QStringLiteral("Ping Complete"));
    PingStart->setEnabled(true);
    PingStop->setEnabled(false);
}

void PingPage::fillTtlBox() {
    PacketTTL->clear();
    for (int ttl = 1; ttl <= 255; ++ttl)
        PacketTTL->addItem(QString::number(ttl));
    PacketTTL->setCurrentIndex(PacketTTL->count() - 1);
}

QAbstractButton* PingPage::defaultButton() const {
    return PingStart;
}

void PingPage::loadSettings() {
    loadFieldSetting(PingTimes, QStringLiteral("PingTimes"), QStringLiteral("3"));
    loadFieldSetting(PingText, QStringLiteral("PingText"), QStringLiteral("PING"));
    loadFieldSetting(PingDelay, QStringLiteral("PingDelay"), QStringLiteral("0"));
}

void PingPage::saveSettings() {
    saveFieldSetting(PingTimes, QStringLiteral("PingTimes"));
    saveFieldSetting(PingText, QStringLiteral("PingText"));
    saveFieldSetting(PingDelay, QStringLiteral("PingDelay"));
}

} // namespace velt
