#pragma once

#include "query/finger_address.h"
#include "widgets/tool_page.h"

class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velt {

class FingerClient;

// The finger page: one user@host address and the server's answer.
class FingerPage : public ToolPage {
    Q_OBJECT
public:
    FingerPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;

    // The click on `FingerButton`: one lookup of the typed address.
    void FingerButton_Click();
    FingerClient& client() const { return *m_client; }

    // The address shown in the tool tip and the format message.
    static inline const QString ExampleAddress = FingerExampleAddress;

    QGroupBox* FingerFrame = nullptr;
    QLineEdit* FingerQuery = nullptr;
    QPushButton* FingerButton = nullptr;
    QPlainTextEdit* FingerText = nullptr;

private:
    FingerClient* m_client = nullptr;
};

} // namespace velt
