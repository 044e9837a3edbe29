#pragma once

#include <QObject>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velt {

class VeltNTForm;

// The finger page: one user@host address and the server's answer.
class FingerPage : public QObject {
    Q_OBJECT
public:
    FingerPage(VeltNTForm* form, QGroupBox* frame);

    // The address shown in the tool tip and the format message.
    static inline const QString ExampleAddress = QStringLiteral("user@example.org");

    QGroupBox* FingerFrame = nullptr;
    QLineEdit* FingerQuery = nullptr;
    QPushButton* FingerButton = nullptr;
    QPlainTextEdit* FingerText = nullptr;
};

} // namespace velt
