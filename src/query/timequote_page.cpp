#include "query/timequote_page.h"

#include "core/app_info.h"
#include "platform/clock_setter.h"
#include "platform/dialogs.h"
#include "query/gmt_time.h"
#include "query/project_winsock.h"
#include "query/quote_query.h"
#include "query/time_query.h"
#include "widgets/page_services.h"

#include "settings/server_lists.h"
#include "widgets/combo_lists.h"
#include "widgets/form_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>

namespace velt {

namespace {

// A running client's button turns red; idle it has the face of any button.
void showRunning(QToolButton* button, bool running) {
    if (running) {
        QPalette red = button->palette();
        red.setColor(QPalette::Button, Qt::red);
        button->setPalette(red);
        button->setAutoFillBackground(true);
    } else {
        button->setPalette(QPalette());
        button->setAutoFillBackground(false);
    }
}

} // namespace

TimeQuotePage::TimeQuotePage(PageServices& services, ProjectWinsock& connection, QGroupBox* frame, QObject* parent)
    : ToolPage(services, frame, parent), m_connection(connection), m_quote(new QuoteQuery(connection, this)),
      m_time(new TimeQuery(connection, this)) {
    TimeFrame = ui::frame(frame, QStringLiteral("TimeFrame"), QStringLiteral("Time Query"), {8, 18, 284, 94});
    GetTime = ui::pictureButton(TimeFrame, QStringLiteral("GetTime"), QStringLiteral("btn_gettime"), {8, 22, 34, 34},
                                QStringLiteral("Get Current UTC (Universal Time Coordinated)"));
    TimeLabel = ui::label(TimeFrame, QStringLiteral("TimeLabel"), {}, {8, 58, 34, 14});
    TimeLabel->setAlignment(Qt::AlignCenter);
    ui::label(TimeFrame, QStringLiteral("TimeServerLabel"), QStringLiteral("Time Server To Query:"), {50, 16, 220, 14});
    TimeServer = ui::comboBox(TimeFrame, QStringLiteral("TimeServer"), {50, 30, 226, 22},
                              QStringLiteral("Select Time Server To Query"), true);
    ui::label(TimeFrame, QStringLiteral("TimeTextLabel"), QStringLiteral("UTC Time Value Returned:"),
              {50, 54, 220, 14});
    TimeText = ui::lineEdit(TimeFrame, QStringLiteral("TimeText"), {50, 68, 98, 22},
                            QStringLiteral("UTC (Universal Time Coordinated) Returned By The Time Server"));
    TimeText->setReadOnly(true);
    UpdateTime =
        ui::button(TimeFrame, QStringLiteral("UpdateTime"), QStringLiteral("&Update System Time"), {150, 67, 128, 24},
                   QStringLiteral("Update Your System's Time With The UTC Time Returned (Adjusted For Locale "
                                  "Setting In Windows)"));
    UpdateTime->setEnabled(false);

    Frame4 = ui::frame(frame, QStringLiteral("Frame4"), QStringLiteral("Quote of the Day (QoD)"), {8, 116, 438, 166},
                       QStringLiteral("R"));
    GetQOD = ui::pictureButton(Frame4, QStringLiteral("GetQOD"), QStringLiteral("btn_getqod"), {8, 20, 34, 34},
                               QStringLiteral("Get Qoute Of The Day"));
    QODLabel = ui::label(Frame4, QStringLiteral("QODLabel"), {}, {8, 56, 34, 14});
    QODLabel->setAlignment(Qt::AlignCenter);
    ui::label(Frame4, QStringLiteral("QODServerLabel"), QStringLiteral("QoD Server To Query:"), {50, 16, 220, 14});
    QODServer = ui::comboBox(Frame4, QStringLiteral("QODServer"), {50, 30, 226, 22},
                             QStringLiteral("Select QoD Server To Query"), true);
    QODText =
        ui::resultText(Frame4, QStringLiteral("QODText"), {8, 74, 422, 84}, QStringLiteral("QoD Query Results"), true);
    QODText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    connect(GetQOD, &QToolButton::clicked, this, &TimeQuotePage::GetQOD_Click);
    connect(GetTime, &QToolButton::clicked, this, &TimeQuotePage::GetTime_Click);
    connect(UpdateTime, &QPushButton::clicked, this, &TimeQuotePage::UpdateTime_Click);
    connect(m_quote, &QuoteQuery::cleared, QODText, &QPlainTextEdit::clear);
    connect(m_quote, &QuoteQuery::appended, QODText, [this](const QString& text) {
        QTextCursor end(QODText->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
    });
    connect(m_quote, &QuoteQuery::stopped, this, &TimeQuotePage::quoteStopped);
    connect(m_time, &TimeQuery::timeTextChanged, TimeText, [this](const QString& text) {
        TimeText->setText(text);
        // The box is narrower than a date and time: show its beginning, the date.
        TimeText->setCursorPosition(0);
    });
    connect(m_time, &TimeQuery::stopped, this, &TimeQuotePage::timeStopped);
}

void TimeQuotePage::GetQOD_Click() {
    const QString server = QODServer->currentText();
    if (services().HostMissing(server))
        return;
    if (m_quote->running()) {
        QODLabel->setText(QStringLiteral("Go"));
        GetQOD->setToolTip(QStringLiteral("Get Quote Of The Day (QoD)"));
        showRunning(GetQOD, false);
        services().startOperation(m_quote->cancel());
        return;
    }
    QODLabel->setText(QStringLiteral("Stop"));
    GetQOD->setToolTip(QStringLiteral("Stop Getting Quote of the Day (QoD)"));
    showRunning(GetQOD, true);
    rememberComboEntry(QODServer);
    services().startOperation(m_quote->start(server));
}

void TimeQuotePage::quoteStopped(QueryEnd how) {
    if (how == QueryEnd::Cancelled)
        return; // the click has set the idle face already
    GetQOD->setEnabled(true);
    QODLabel->setText(QStringLiteral("Go"));
    GetQOD->setToolTip(QStringLiteral("Get Qoute of the Day (QoD)"));
    showRunning(GetQOD, false);
}

void TimeQuotePage::GetTime_Click() {
    const QString entry = TimeServer->currentText();
    if (services().HostMissing(entry))
        return;
    if (m_time->running()) {
        TimeLabel->setText(QStringLiteral("Go"));
        GetTime->setToolTip(QStringLiteral("Get Current UTC (Universal Time Coordinated)"));
        showRunning(GetTime, false);
        services().startOperation(m_time->cancel());
        return;
    }
    TimeLabel->setText(QStringLiteral("Stop"));
    GetTime->setToolTip(QStringLiteral("Stop Getting Time"));
    showRunning(GetTime, true);
    UpdateTime->setEnabled(false);
    rememberComboEntry(TimeServer);
    services().startOperation(m_time->start(entry));
}

void TimeQuotePage::timeStopped(QueryEnd how) {
    if (how == QueryEnd::Cancelled)
        return;
    // After a close the time (or, for an invalid reply, nothing) can be used; after a failure
    // there is nothing to set the clock from.
    UpdateTime->setEnabled(how == QueryEnd::ServerClosed);
    TimeLabel->setText(QStringLiteral("Go"));
    GetTime->setToolTip(QStringLiteral("Get Current UTC (Universal Time Coordinated)"));
    showRunning(GetTime, false);
}

void TimeQuotePage::UpdateTime_Click() {
    if (TimeText->text().trimmed().isEmpty())
        return;
    if (!dialogs().askYesNo(
            ProductName, QStringLiteral("Set Your System Clock Using The Returned Time (Adjusted For Locale Setting)?"),
            Dialogs::Icon::Question))
        return;
    services().SetStatus(SetClockFromText(TimeText->text(), clockSetter()));
}

void TimeQuotePage::stop() {
    if (m_quote->running() || m_time->running())
        m_connection.Close();
}

QAbstractButton* TimeQuotePage::defaultButton() const {
    return GetTime;
}

void TimeQuotePage::loadSettings() {
    loadComboList(QODServer, QodListName, QString());
    loadComboList(TimeServer, TimeListName, QString());
    if (TimeServer->count() == 0)
        appendComboEntries(TimeServer, builtInTimeServers());
}

void TimeQuotePage::saveSettings() {
    saveComboList(QODServer, QodListName);
    saveComboList(TimeServer, TimeListName);
}

} // namespace velt
