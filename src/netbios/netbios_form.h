#pragma once

#include <QCoroTask>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velt {

class NetBiosQuery;

// The NetBIOS query window: asks a host for its name table and shows it as fixed-column text.
class NetBiosForm : public QDialog {
    Q_OBJECT
public:
    explicit NetBiosForm(QWidget* parent = nullptr, quint16 port = 137);

    // Puts the local host name in the host box and asks it for its table at once.
    void Form_Load(const QString& localHostName);

    QLabel* NetBiosHostLabel = nullptr;
    QLineEdit* NetBiosHost = nullptr;
    QPushButton* QueryHostButton = nullptr;
    QPushButton* ClearText = nullptr;
    QPushButton* OKButton = nullptr;
    QPlainTextEdit* NetBiosText = nullptr;
    NetBiosQuery* NBWinsock = nullptr;

private:
    void queryHostClicked();
    QCoro::Task<> sendQuery(QString host);
};

} // namespace velt
