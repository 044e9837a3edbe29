#pragma once

#include "widgets/tool_page.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velt {

// The whois page: a server, a domain and the server's answer.
class WhoisPage : public ToolPage {
    Q_OBJECT
public:
    WhoisPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;

    QComboBox* WhoisServer = nullptr;
    QLineEdit* WhoisDomain = nullptr;
    QPushButton* WhoisButton = nullptr;
    QPlainTextEdit* txtWhois = nullptr;
};

} // namespace velt
