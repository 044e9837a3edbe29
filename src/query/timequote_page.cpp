#include "query/timequote_page.h"

#include "settings/server_lists.h"
#include "widgets/combo_lists.h"
#include "widgets/form_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace velt {

TimeQuotePage::TimeQuotePage(PageServices& services, QGroupBox* frame, QObject* parent)
    : ToolPage(services, frame, parent) {
    TimeFrame = ui::frame(frame, QStringLiteral("TimeFrame"), QStringLiteral("Time Query"), {8, 18, 284, 94});
    GetTime = ui::pictureButton(TimeFrame, QStringLiteral("GetTime"), QStringLiteral(":/icons/btn_gettime.svg"),
                                {8, 22, 34, 34}, QStringLiteral("Get Current UTC (Universal Time Coordinated)"));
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
    GetQOD = ui::pictureButton(Frame4, QStringLiteral("GetQOD"), QStringLiteral(":/icons/btn_getqod.svg"),
                               {8, 20, 34, 34}, QStringLiteral("Get Qoute Of The Day"));
    QODLabel = ui::label(Frame4, QStringLiteral("QODLabel"), {}, {8, 56, 34, 14});
    QODLabel->setAlignment(Qt::AlignCenter);
    ui::label(Frame4, QStringLiteral("QODServerLabel"), QStringLiteral("QoD Server To Query:"), {50, 16, 220, 14});
    QODServer = ui::comboBox(Frame4, QStringLiteral("QODServer"), {50, 30, 226, 22},
                             QStringLiteral("Select QoD Server To Query"), true);
    QODText =
        ui::resultText(Frame4, QStringLiteral("QODText"), {8, 74, 422, 84}, QStringLiteral("QoD Query Results"), true);
    QODText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
