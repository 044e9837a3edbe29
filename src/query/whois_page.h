#pragma once

#include <QObject>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velt {

class VeltNTForm;

// The whois page: a server, a domain and the server's answer.
class WhoisPage : public QObject {
    Q_OBJECT
public:
    WhoisPage(VeltNTForm* form, QGroupBox* frame);

    QComboBox* WhoisServer = nullptr;
    QLineEdit* WhoisDomain = nullptr;
    QPushButton* WhoisButton = nullptr;
    QPlainTextEdit* txtWhois = nullptr;
};

} // namespace velt
