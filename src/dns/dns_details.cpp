#include "dns/dns_details.h"

#include "dns/record_tables.h"
#include "dns/record_text.h"
#include "widgets/form_widgets.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velt {

DNSDetails::DNSDetails(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("DNSDetails"));
    setWindowTitle(QStringLiteral("DNS Record details"));
    setFixedSize(400, 346);
    ui::label(this, QStringLiteral("lblName"), QStringLiteral("Name"), {10, 10, 380, 15});
    txtName = ui::lineEdit(this, QStringLiteral("txtName"), {10, 26, 380, 22}, QString());
    ui::label(this, QStringLiteral("lblType"), QStringLiteral("Type"), {10, 54, 185, 15});
    txtType = ui::lineEdit(this, QStringLiteral("txtType"), {10, 70, 185, 22}, QString());
    ui::label(this, QStringLiteral("lblClass"), QStringLiteral("Class"), {205, 54, 185, 15});
    txtClass = ui::lineEdit(this, QStringLiteral("txtClass"), {205, 70, 185, 22}, QString());
    ui::label(this, QStringLiteral("lblTTL"), QStringLiteral("Time to live (max cache time)"), {10, 98, 380, 15});
    txtTTL = ui::lineEdit(this, QStringLiteral("txtTTL"), {10, 114, 380, 22}, QString());
    ui::label(this, QStringLiteral("lblData"), QStringLiteral("Data"), {10, 142, 380, 15});
    txtData = ui::resultText(this, QStringLiteral("txtData"), {10, 158, 380, 140}, QString(), true);
    // The dump lines up its columns only in a fixed-pitch font.
    txtData->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Read-only: a typed character never reaches the record's texts, yet they can be selected and copied.
    for (QLineEdit* box : {txtName, txtType, txtClass, txtTTL})
        box->setReadOnly(true);
    txtData->setReadOnly(true);
    OKButton = ui::button(this, QStringLiteral("OKButton"), QStringLiteral("OK"), {150, 308, 100, 28}, QString());
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void DNSDetails::Form_Load() {
    txtName->setText(m_oRec.Name);
    txtType->setText(TypeMnemonic(m_oRec.Type) + QStringLiteral(" - ") + TypeDescription(m_oRec.Type));
    txtClass->setText(ClassMnemonic(m_oRec.Class) + QStringLiteral(" - ") + ClassDescription(m_oRec.Class));
    txtTTL->setText(QString::number(m_oRec.TTL) + QStringLiteral("s (") + TtlText(m_oRec.TTL) + QLatin1Char(')'));
    // The data text's CRLF pairs would show a stray mark each; the box takes plain line breaks.
    QString data = RecordDataText(m_oRec);
    data.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtData->setPlainText(data);
    m_loaded = true;
}

void DNSDetails::showEvent(QShowEvent* event) {
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}

} // namespace velt
