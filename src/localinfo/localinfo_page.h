#pragma once

#include "localinfo/local_report.h"
#include "widgets/tool_page.h"

#include <QCoroTask>

class QAbstractButton;
class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace velt {

// The localhost page: the report of the local machine and the NetBIOS window's button.
class LocalInfoPage : public ToolPage {
    Q_OBJECT
public:
    LocalInfoPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    // The report is rebuilt each time the page is shown.
    void pageSelected() override;

    // Empties the list and builds the report again; a build still running is superseded.
    void refresh();
    // Opens the NetBIOS window on the local host.
    void openNetBios();

    // Where the report's facts come from (this machine unless a test says otherwise).
    void setSources(LocalReportSources sources) { m_sources = std::move(sources); }

    QTreeWidget* LILV = nullptr;
    QPushButton* LIRefresh = nullptr;
    QPushButton* NetBiosButton = nullptr;

private:
    QCoro::Task<> build(quint64 generation);
    void addRow(const ReportRow& row);

    LocalReportSources m_sources = LocalReportSources::machine();
    quint64 m_generation = 0;
};

} // namespace velt
