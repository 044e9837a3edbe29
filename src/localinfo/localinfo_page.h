#pragma once

#include "widgets/tool_page.h"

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

    QTreeWidget* LILV = nullptr;
    QPushButton* LIRefresh = nullptr;
    QPushButton* NetBiosButton = nullptr;
};

} // namespace velt
