#pragma once

#include "widgets/tool_page.h"

class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velt {

// The finger page: one user@host address and the server's answer.
class FingerPage : public ToolPage {
    Q_OBJECT
public:
    FingerPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;

    // The address shown in the tool tip and the format message.
    static inline const QString ExampleAddress = QStringLiteral("user@example.org");

    QGroupBox* FingerFrame = nullptr;
    QLineEdit* FingerQuery = nullptr;
    QPushButton* FingerButton = nullptr;
    QPlainTextEdit* FingerText = nullptr;
};

} // namespace velt
