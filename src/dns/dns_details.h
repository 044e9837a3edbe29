#pragma once

#include "dns/dns_record.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velt {

// Shows one record field by field: name, type, class, time to live and the whole data text. It
// only shows; every box is read-only.
class DNSDetails : public QDialog {
    Q_OBJECT
public:
    explicit DNSDetails(QWidget* owner = nullptr);

    // The record to show; set before the window is shown.
    DnsRecord m_oRec;

    // Fills the five boxes from m_oRec (the window's load step).
    void Form_Load();

    QLineEdit* txtName = nullptr;
    QLineEdit* txtType = nullptr;
    QLineEdit* txtClass = nullptr;
    QLineEdit* txtTTL = nullptr;
    QPlainTextEdit* txtData = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};

} // namespace velt
