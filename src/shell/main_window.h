#pragma once

#include "core/layout_codes.h"
#include "core/run_context.h"
#include "reports/cls_open_save.h"
#include "reports/report_text.h"
#include "widgets/page_services.h"

#include <QCoroTask>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTimer;

namespace velt {

class ToolBar;
class ShapeLight;
class DnsPage;
class IpScanPage;
class TraceroutePage;
class PingPage;
class WhoisPage;
class FingerPage;
class PortScanPage;
class TimeQuotePage;
class ProjectWinsock;
class LocalInfoPage;
class ToolPage;

// The main window: the toolbar, one tool page at a time, the shared host box, the activity lights
// and the status line, and the services every tool uses (status text, activity steps, waits). It is
// the run context of every tool it starts, and what its pages know of it.
class VeltNTForm : public QWidget, public RunContext, public PageServices {
    Q_OBJECT
public:
    // The design size of the form's working area (between toolbar and status bar), in pixels: the
    // window's client area of 6870 by 6585 twips less the toolbar and the status bar.
    static constexpr int DesignWidth = 458;
    static constexpr int DesignAreaHeight = 335;

    explicit VeltNTForm(QWidget* parent = nullptr);
    ~VeltNTForm() override;

    // ---- start and end ----
    void Form_Load();
    // Runs the unload steps once; called when the window closes.
    void Form_Unload();
    void LoadSettings();
    void SaveSettings();

    // ---- shared services ----
    void SetStatus(const QString& text) override;
    QString statusText() const;
    // One busy step: toolbar and save button off, a short yielding pause, the lights swap.
    QCoro::Task<> ActivityTick();
    // End of an operation: a short pause, lights dark, toolbar and save button on, focus back on the
    // page's start button.
    QCoro::Task<> ActivityDone();
    // True (and the status line says so) when the host text is blank.
    bool HostMissing(const QString& host) override;
    void OpenHelpFile();
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString& path) { m_helpFile = path; }

    // ---- reports ----
    // The report of the page in front (by `CurrentTool`); none for an unknown tool.
    std::optional<PageReport> currentPageReport() const;
    // The SaveToFile button: the report written where the user chooses.
    void saveReport();
    // The folder the save dialog opens in, with a trailing "/".
    static QString reportFolder();
    clsOpenSave& openSave() { return m_openSave; }

    // ---- pages ----
    void SelectPage(int index);
    void SelectCurrentButton();
    void SetupColumns();
    QGroupBox* utilFrame(int page) const;
    int visiblePage() const;
    QTreeWidget* resultList(const QString& currentTool) const;
    // Shows the About window modally.
    void showAbout();
    // Shows the host list maintenance window modally.
    void showHostLists();
    // The page to open for a stored "LastButton" text: a tool page, or page 1 for anything else.
    static int storedPage(const QString& lastButton);

    // ---- tool runs ----
    // Runs a tool operation; the window waits for running operations (and asks them to stop)
    // before it unloads.
    void startOperation(QCoro::Task<> operation) override;
    int runningOperations() const { return m_runningOperations; }

    // ---- run context of the tools ----
    QCoro::Task<> activityTick() override { return ActivityTick(); }
    QCoro::Task<> activityDone() override { return ActivityDone(); }
    void setStatus(const QString& text) override { SetStatus(text); }
    bool cancelled() const override { return CancelOperation; }
    QCoro::Task<> waitSeconds(double seconds) override;

    // ---- what the pages use ----
    RunContext& runContext() override { return *this; }
    QComboBox* hostBox() const override { return HostNameBox; }
    const QList<QIcon>& lvImages() const override { return m_lvImages; }
    const QList<QIcon>& dnsImages() const override { return m_dnsImages; }
    QString currentTool() const override { return CurrentTool; }
    void setCurrentTool(const QString& tool) override { CurrentTool = tool; }
    bool toolsIdle() const override { return ToolsIdle; }
    void setCancelOperation(bool cancel) override { CancelOperation = cancel; }
    QWidget* ownerWindow() override { return this; }
    // The page of a toolbar index; nullptr for anything but the nine tool pages.
    ToolPage* page(int index) const;

    // ---- program-wide state ----
    QString AppTitle;
    QString CurrentTool;
    int LastButton = 1;
    bool ToolsIdle = false;
    bool CancelOperation = false;

    // ---- shared controls ----
    ToolBar* VeltToolBar = nullptr;
    QWidget* FormArea = nullptr;
    std::array<QGroupBox*, 10> UtilFrame{}; // 1-based: UtilFrame[1] .. UtilFrame[9]
    QComboBox* HostNameBox = nullptr;
    QLabel* HostNameBoxLabel = nullptr;
    QGroupBox* ActFrame = nullptr;
    ShapeLight* Act1 = nullptr;
    ShapeLight* Act2 = nullptr;
    QToolButton* ManageHostsButton = nullptr;
    QToolButton* SaveToFile = nullptr;
    QToolButton* ExitButton = nullptr;
    QStatusBar* ToolBoxBar = nullptr;
    QLabel* StatusPanel1 = nullptr;
    QLabel* StatusPanel2 = nullptr;
    QLabel* StatusPanel3 = nullptr;
    QLabel* VeltNTImage = nullptr;
    QLabel* Banner = nullptr;

    // The shared TCP connection of the whois, quote and time tools; its events route by CurrentTool.
    ProjectWinsock* projectWinsock = nullptr;

    DnsPage* dnsPage = nullptr;
    IpScanPage* ipScanPage = nullptr;
    TraceroutePage* traceroutePage = nullptr;
    PingPage* pingPage = nullptr;
    WhoisPage* whoisPage = nullptr;
    FingerPage* fingerPage = nullptr;
    PortScanPage* portScanPage = nullptr;
    TimeQuotePage* timeQuotePage = nullptr;
    LocalInfoPage* localInfoPage = nullptr;

    // ---- layout state, in pixels of the working area ----
    double OriginalX = 0;
    double OriginalY = 0;
    double PrevResizeX = 0;
    double PrevResizeY = 0;
    void Form_Resize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildShell();
    void buildToolBar();
    void buildStatusBar();
    void loadImages();
    void updateClock();
    void onToolBarClick(int index);
    void fixMinimumSize();
    // Asks every page to end its running tool now.
    void stopPages();
    // Makes the button the one the Enter key clicks.
    void setDefaultButton(QAbstractButton* button);

    QList<QIcon> m_lvImages;  // 1-based through index - 1
    QList<QIcon> m_dnsImages; // answer, authority, additional
    QString m_helpFile;
    clsOpenSave m_openSave;                    // kept between saves, as the dialog keeps its folder
    QPointer<QAbstractButton> m_defaultButton; // clicked by the Enter key
    QTimer* m_clockTimer = nullptr;
    std::array<ToolPage*, 10> m_pages{}; // 1-based, as the toolbar indexes
    int m_runningOperations = 0;
    bool m_closePending = false;
    bool m_unloaded = false;
};

} // namespace velt
