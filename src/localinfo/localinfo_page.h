#pragma once

#include <QObject>

class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace velt {

class VeltNTForm;

// The localhost page: the report of the local machine and the NetBIOS window's button.
class LocalInfoPage : public QObject {
    Q_OBJECT
public:
    LocalInfoPage(VeltNTForm* form, QGroupBox* frame);

    // Rebuilds the report; runs on every selection of the page.
    void refresh();

    QTreeWidget* LILV = nullptr;
    QPushButton* LIRefresh = nullptr;
    QPushButton* NetBiosButton = nullptr;
};

} // namespace velt
