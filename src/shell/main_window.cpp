#include "shell/main_window.h"

#include "core/app_info.h"
#include "core/page_table.h"
#include "core/text_services.h"
#include "core/tool_deadlines.h"
#include "dns/dns_page.h"
#include "dns/dns_resolver.h"
#include "icmp/ipscan_page.h"
#include "icmp/ping_page.h"
#include "icmp/traceroute_page.h"
#include "localinfo/localinfo_page.h"
#include "platform/dialogs.h"
#include "portscan/port_scan_query_hook.h"
#include "portscan/portscan_page.h"
#include "query/finger_lookup.h"
#include "query/finger_page.h"
#include "query/project_winsock.h"
#include "query/timequote_page.h"
#include "query/whois_page.h"
#include "reports/row_copy.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "shell/tool_bar.h"
#include "widgets/built_in_icon.h"
#include "widgets/form_widgets.h"
#include "widgets/shape_light.h"
#include "widgets/tool_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velt {

// A window destroyed in the middle of a run waits for the run to end; every wait of a tool must end
// well before the window gives up waiting.
static_assert(TeardownLimitMs > ProjectWinsock::DefaultConnectTimeoutMs);
static_assert(TeardownLimitMs > FingerLimits{}.connectTimeoutMs && TeardownLimitMs > FingerLimits{}.sendTimeoutMs &&
              TeardownLimitMs > FingerLimits{}.idleTimeoutMs);
static_assert(TeardownLimitMs > DnsResolver::DefaultTimeoutMs);

VeltNTForm::VeltNTForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VeltNTForm"));
    setWindowTitle(ProductName);
    // The installed icon theme's icon (hicolor, under the desktop id) when there is one, so the window
    // shows what the menu shows. The search walks every folder of the theme and its parents, a tenth
    // of the time to a mapped window, so the window starts with the built-in pictures (the ones the
    // package installs there) and asks the theme once the event loop runs.
    setWindowIcon(ui::builtInIcon(QStringLiteral("app")));
    QTimer::singleShot(0, this, [this] {
        const QIcon themed = QIcon::fromTheme(AppId);
        if (!themed.isNull())
            setWindowIcon(themed);
    });
    AppTitle = makeAppTitle(ProductName, appVersion());
    loadImages();
    buildToolBar();
    buildShell();
    buildStatusBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(VeltToolBar);
    layout->addWidget(FormArea, 1);
    layout->addWidget(ToolBoxBar);
    fixMinimumSize();
    resize(minimumSize());
    FormArea->installEventFilter(this);
}

VeltNTForm::~VeltNTForm() {
    // The connection outlives this body (it is a child); the hook it calls does not.
    projectWinsock->setPortScanHook(nullptr);
    // A window taken down without closing (by its owner, not the user) still must not leave a run
    // suspended on its widgets: stop it and let it end before the widgets go.
    if (m_runningOperations > 0) {
        CancelOperation = true;
        stopPages();
        QElapsedTimer waited;
        waited.start();
        while (m_runningOperations > 0 && waited.elapsed() < TeardownLimitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

void VeltNTForm::loadImages() {
    for (int i = 1; i <= 16; ++i)
        m_lvImages.append(ui::builtInIcon(QStringLiteral("lat%1").arg(i, 2, 10, QChar(u'0'))));
    m_dnsImages = {ui::builtInIcon(QStringLiteral("dns_answer")), ui::builtInIcon(QStringLiteral("dns_authority")),
                   ui::builtInIcon(QStringLiteral("dns_additional"))};
}

void VeltNTForm::buildToolBar() {
    VeltToolBar = new ToolBar(this);
    VeltToolBar->setObjectName(QStringLiteral("VeltToolBar"));
    const QStringList icons{"tb_dns",    "tb_ipscan",   "tb_traceroute", "tb_ping",      "tb_whois",
                            "tb_finger", "tb_portscan", "tb_timequote",  "tb_localhost", QString(),
                            "tb_about",  QString(),     "tb_help"};
    const QStringList tips{"DNS Lookup Utility",
                           "IP Scanner Utility",
                           "Traceroute Utility",
                           "Ping Utility",
                           "Whois Utility",
                           "Finger Utility",
                           "Port Scanner Utility",
                           "Quote of the Day / Time Query",
                           "Localhost Information (Your Machine)",
                           QString(),
                           "About This Application",
                           QString(),
                           "Load The Help File"};
    QList<ToolBar::Button> buttons;
    for (int index = 1; index <= ToolBarButtonCount; ++index) {
        const PageInfo* page = pageInfo(index);
        const QString icon = icons[index - 1];
        buttons.append({index, page ? page->buttonCaption : QString(), icon, tips[index - 1]});
    }
    VeltToolBar->setButtons(buttons);
    // F1 is where a Linux desktop user looks for help; it is the Help button's own key, so it does
    // what the button does and is off whenever the toolbar is.
    VeltToolBar->button(HelpIndex)->setShortcut(QKeySequence::HelpContents);
    connect(VeltToolBar, &ToolBar::buttonClicked, this, &VeltNTForm::onToolBarClick);
}

void VeltNTForm::buildShell() {
    FormArea = new QWidget(this);
    FormArea->setObjectName(QStringLiteral("FormArea"));
    FormArea->setMinimumSize(DesignWidth, DesignAreaHeight);

    for (int page = 1; page <= PageCount; ++page) {
        auto* frame = ui::frame(FormArea, QStringLiteral("UtilFrame(%1)").arg(page), QString(), {2, 0, 454, 290});
        frame->setProperty("page", page);
        // Opaque, so that the host box sent behind it is out of sight.
        frame->setAutoFillBackground(true);
        frame->setVisible(page == 1);
        UtilFrame[static_cast<std::size_t>(page)] = frame;
    }
    PageServices& services = *this;
    // The query connection serves the tools by the window's CurrentTool, and the window waits for a
    // finish of it under way before it unloads.
    projectWinsock = new ProjectWinsock(*this, this);
    projectWinsock->bindCurrentTool([this] { return CurrentTool; },
                                    [this](const QString& tool) { CurrentTool = tool; });
    projectWinsock->setTaskRunner([this](QCoro::Task<> task) { startOperation(std::move(task)); });
    dnsPage = new DnsPage(services, UtilFrame[1], this);
    ipScanPage = new IpScanPage(services, UtilFrame[2], this);
    traceroutePage = new TraceroutePage(services, UtilFrame[3], this);
    pingPage = new PingPage(services, UtilFrame[4], this);
    whoisPage = new WhoisPage(services, *projectWinsock, UtilFrame[5], this);
    fingerPage = new FingerPage(services, UtilFrame[6], this);
    portScanPage = new PortScanPage(services, UtilFrame[7], this);
    m_portScanHook = std::make_unique<PortScanQueryHook>(*portScanPage->scanner());
    projectWinsock->setPortScanHook(m_portScanHook.get());
    timeQuotePage = new TimeQuotePage(services, *projectWinsock, UtilFrame[8], this);
    localInfoPage = new LocalInfoPage(services, UtilFrame[9], this);
    m_pages = {nullptr,   dnsPage,    ipScanPage,   traceroutePage, pingPage,
               whoisPage, fingerPage, portScanPage, timeQuotePage,  localInfoPage};
    attachRowCopyToResultLists(this, services);

    HostNameBoxLabel = ui::label(FormArea, QStringLiteral("HostNameBoxLabel"), QStringLiteral("Hostname / IP Address"),
                                 {12, 18, 200, 15});
    HostNameBox = ui::comboBox(FormArea, QStringLiteral("HostNameBox"), {12, 34, 228, 22}, HostToolTip, true);
    HostNameBox->setEditText(QStringLiteral("localhost"));

    ActFrame = ui::frame(FormArea, QStringLiteral("ActFrame"), QStringLiteral("Green Lights Indicate Activity"),
                         {300, 12, 150, 42}, QStringLiteral("L"));
    QFont small = ActFrame->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    ActFrame->setFont(small);
    Act1 = new ShapeLight(ActFrame);
    Act1->setObjectName(QStringLiteral("Act1"));
    Act1->setGeometry(48, 18, 18, 18);
    Act2 = new ShapeLight(ActFrame);
    Act2->setObjectName(QStringLiteral("Act2"));
    Act2->setGeometry(84, 18, 18, 18);

    VeltNTImage = ui::label(FormArea, QStringLiteral("VeltNTImage"), {}, {4, 294, 38, 38});
    VeltNTImage->setPixmap(ui::builtInIcon(QStringLiteral("logo")).pixmap(QSize(38, 38)));
    ui::setLayoutTag(VeltNTImage, QStringLiteral("T"));
    Banner = ui::label(FormArea, QStringLiteral("Banner"), {}, {46, 295, 300, 36});
    Banner->setPixmap(ui::builtInIcon(QStringLiteral("banner")).pixmap(QSize(300, 36)));
    Banner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui::setLayoutTag(Banner, QStringLiteral("WT"));
    VeltNTImage->installEventFilter(this);
    Banner->installEventFilter(this);

    ManageHostsButton =
        ui::pictureButton(FormArea, QStringLiteral("ManageHostsButton"), QStringLiteral("btn_managehosts"),
                          {352, 297, 32, 32}, QStringLiteral("Manage Host Lists"), QStringLiteral("M"));
    SaveToFile =
        ui::pictureButton(FormArea, QStringLiteral("SaveToFile"), QStringLiteral("btn_save"), {386, 297, 32, 32},
                          QStringLiteral("Save the Output From the Current Utility To File"), QStringLiteral("M"));
    ExitButton = ui::pictureButton(FormArea, QStringLiteral("ExitButton"), QStringLiteral("btn_exit"),
                                   {420, 297, 32, 32}, QStringLiteral("Exit This Application"), QStringLiteral("M"));
    connect(ExitButton, &QToolButton::clicked, this, &QWidget::close);
    connect(ManageHostsButton, &QToolButton::clicked, this, &VeltNTForm::showHostLists);
    connect(SaveToFile, &QToolButton::clicked, this, &VeltNTForm::saveReport);
}

void VeltNTForm::buildStatusBar() {
    ToolBoxBar = new QStatusBar(this);
    ToolBoxBar->setObjectName(QStringLiteral("ToolBoxBar"));
    ToolBoxBar->setSizeGripEnabled(true);
    StatusPanel1 = new QLabel(ToolBoxBar);
    StatusPanel1->setObjectName(QStringLiteral("ToolBoxBarPanel1"));
    StatusPanel1->setFrameShape(QFrame::Panel);
    StatusPanel1->setFrameShadow(QFrame::Sunken);
    StatusPanel1->setMinimumWidth(60);
    StatusPanel2 = new QLabel(ToolBoxBar);
    StatusPanel2->setObjectName(QStringLiteral("ToolBoxBarPanel2"));
    StatusPanel3 = new QLabel(ToolBoxBar);
    StatusPanel3->setObjectName(QStringLiteral("ToolBoxBarPanel3"));
    for (QLabel* panel : {StatusPanel2, StatusPanel3}) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment(Qt::AlignCenter);
    }
    ToolBoxBar->addWidget(StatusPanel1, 1);
    ToolBoxBar->addPermanentWidget(StatusPanel2);
    ToolBoxBar->addPermanentWidget(StatusPanel3);
    m_clockTimer = new QTimer(this);
    connect(m_clockTimer, &QTimer::timeout, this, &VeltNTForm::updateClock);
    m_clockTimer->start(1000);
    updateClock();
}

void VeltNTForm::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    StatusPanel2->setText(locale.toString(now.time(), QLocale::ShortFormat));
    StatusPanel3->setText(locale.toString(now.date(), QLocale::ShortFormat));
}

void VeltNTForm::fixMinimumSize() {
    // The window never gets smaller than its design size; the toolbar wraps at that width.
    const int toolBarHeight = VeltToolBar->heightForWidth(DesignWidth);
    const int statusHeight = ToolBoxBar->sizeHint().height();
    setMinimumSize(DesignWidth, toolBarHeight + DesignAreaHeight + statusHeight);
}

void VeltNTForm::Form_Load() {
    SetStatus(QStringLiteral("DNS Utility"));
    UtilFrame[1]->setTitle(QStringLiteral("DNS Utility"));
    CurrentTool = QStringLiteral("DNS");
    HostNameBoxLabel->raise();
    HostNameBox->raise();
    PrevResizeX = 0;
    dnsPage->fillTypeBox();
    SetupColumns();
    for (int page = 1; page <= PageCount; ++page) {
        ui::setLayoutTag(UtilFrame[static_cast<std::size_t>(page)], QStringLiteral("R"));
        UtilFrame[static_cast<std::size_t>(page)]->setVisible(page == 1);
    }
    ActFrame->raise();
    LoadSettings();
    pingPage->fillTtlBox();
    QApplication::restoreOverrideCursor();
    SaveSettingValue(QStringLiteral("ProdVer"), AppTitle);
    // The one value stored while the program runs; a failure here is told at close, when all is saved.
    settingsStore().flush();
    m_helpFile = LoadSettingValue(QStringLiteral("HelpFile"), QStringLiteral("veltnt.html"));
    SelectPage(storedPage(LoadSettingValue(QStringLiteral("LastButton"), QStringLiteral("1"))));
}

void VeltNTForm::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The open connections of the pages close before the values are saved.
    stopPages();
    SaveSettings();
}

void VeltNTForm::SetStatus(const QString& text) {
    StatusPanel1->setText(text);
}

QString VeltNTForm::statusText() const {
    return StatusPanel1->text();
}

bool VeltNTForm::HostMissing(const QString& host) {
    if (!isBlankHost(host))
        return false;
    SetStatus(HostMissingText);
    return true;
}

void VeltNTForm::startOperation(QCoro::Task<> operation) {
    ++m_runningOperations;
    QCoro::connect(std::move(operation), this, [this] {
        m_runningOperations = std::max(0, m_runningOperations - 1);
        if (m_closePending && m_runningOperations == 0)
            close();
    });
}

void VeltNTForm::closeEvent(QCloseEvent* event) {
    if (m_runningOperations > 0 && !m_unloaded) {
        // Stop the running tool first and close once it has ended. Every wait of a tool has its own
        // deadline, so this ends; unloading earlier would leave a suspended run pointing at a window
        // that is gone.
        event->ignore();
        if (!m_closePending) {
            m_closePending = true;
            CancelOperation = true;
            stopPages();
        }
        return;
    }
    m_closePending = false;
    Form_Unload();
    event->accept();
}

void VeltNTForm::stopPages() {
    for (ToolPage* page : m_pages) {
        if (page)
            page->stop();
    }
}

ToolPage* VeltNTForm::page(int index) const {
    return isToolPage(index) ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

bool VeltNTForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FormArea && event->type() == QEvent::Resize) {
        Form_Resize();
    } else if ((watched == VeltNTImage || watched == Banner) && event->type() == QEvent::MouseButtonDblClick) {
        // Like the locked toolbar: no modal window while a tool runs.
        if (m_runningOperations == 0)
            showAbout();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velt
