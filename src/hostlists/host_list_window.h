#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace velt {

// The host list maintenance window: the five host and server lists of the main window, one row
// each, with buttons to add an entry, delete the selected one or delete them all. It edits copies
// of the lists and writes them back into the main window's boxes whenever it closes.
class VeltNTOptionsForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int RowCount = 5;
    using Boxes = std::array<QComboBox*, RowCount>;

    static inline const QString MessageTitle = QStringLiteral("Velt Network Tools - List Maintenance");

    // `boxes` are the main window's boxes of the rows 0 to 4: host, DNS server, whois server, quote
    // of the day server and time server.
    VeltNTOptionsForm(const QString& appTitle, const Boxes& boxes, QWidget* parent = nullptr);

    // The caption of a row's label, the list's name in the messages.
    QString ListCaption(int row) const;
    void CopyListsIn(QComboBox* mainBox, int row);
    void CopyListsBack(QComboBox* mainBox, int row);
    void UpdateListButtons();

    // The handlers of a row's buttons.
    void addHost(int row);
    void deleteHost(int row);
    void clearAllHosts(int row);

    // Every closing, whatever closes the window, writes the lists back first.
    void done(int result) override;

    QGroupBox* ListFrame = nullptr;
    std::array<QLabel*, RowCount> Label1{};
    std::array<QComboBox*, RowCount> HostList{};
    std::array<QPushButton*, RowCount> AddHost{};
    std::array<QPushButton*, RowCount> DeleteHost{};
    std::array<QPushButton*, RowCount> ClearAllHosts{};
    QToolButton* ExitButton = nullptr;

private:
    void writeBack();

    Boxes m_boxes;
    bool m_writtenBack = false;
};

} // namespace velt
