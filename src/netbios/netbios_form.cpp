#include "netbios/netbios_form.h"

#include "core/app_info.h"
#include "net/error_texts.h"
#include "netbios/netbios_query.h"
#include "platform/dialogs.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace velt {

namespace {
const QString errorTitle = QStringLiteral("duDIREZAZ");
}

NetBiosForm::NetBiosForm(QWidget* parent, quint16 port) : QDialog(parent), NBWinsock(new NetBiosQuery(this, port)) {
    setObjectName(QStringLiteral("NetBiosForm"));
    setWindowTitle(QStringLiteral("Velt Network Tools - NetBIOS Query"));
    setFixedSize(430, 330);

    NetBiosHostLabel = new QLabel(QStringLiteral("Enter Host Name, IP Address, or NetBIOS Name:"), this);
    NetBiosHostLabel->setObjectName(QStringLiteral("NetBiosHostLabel"));
    NetBiosHostLabel->setGeometry(8, 8, 300, 18);
    NetBiosHost = new QLineEdit(QStringLiteral("127.0.0.1"), this);
    NetBiosHost->setObjectName(QStringLiteral("NetBiosHost"));
    NetBiosHost->setGeometry(8, 28, 280, 22);
    QueryHostButton = new QPushButton(QStringLiteral("&Query Host"), this);
    QueryHostButton->setObjectName(QStringLiteral("QueryHostButton"));
    QueryHostButton->setGeometry(296, 26, 126, 26);
    QueryHostButton->setAutoDefault(false);

    NetBiosText = new QPlainTextEdit(this);
    NetBiosText->setObjectName(QStringLiteral("NetBiosText"));
    NetBiosText->setGeometry(8, 60, 414, 226);
    NetBiosText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NetBiosText->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(9);
    NetBiosText->setFont(font);

    ClearText = new QPushButton(QStringLiteral("&Clear Results"), this);
    ClearText->setObjectName(QStringLiteral("ClearText"));
    ClearText->setGeometry(8, 294, 126, 26);
    ClearText->setAutoDefault(false);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(296, 294, 126, 26);
    OKButton->setDefault(true);

    connect(QueryHostButton, &QPushButton::clicked, this, &NetBiosForm::queryHostClicked);
    connect(ClearText, &QPushButton::clicked, NetBiosText, &QPlainTextEdit::clear);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    connect(NBWinsock, &NetBiosQuery::nameTableReceived, this, [this](const QString& text) {
        QString shown = text;
        NetBiosText->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
    connect(NBWinsock, &NetBiosQuery::undecodableReply, this, [] {
        dialogs().message(ProductName, QStringLiteral("Host Could Not Provide Requested Information"),
                          Dialogs::Icon::Information);
    });
    connect(NBWinsock, &NetBiosQuery::socketError, this, [](int number, const QString& description) {
        const QString known = SocketErrorText(number);
        dialogs().message(
            errorTitle,
            QStringLiteral("Winsock ERROR: (%1) - %2").arg(number).arg(known.isEmpty() ? description : known),
            Dialogs::Icon::None);
    });
}

void NetBiosForm::Form_Load(const QString& localHostName) {
    NetBiosHost->setText(localHostName);
    QueryHostButton->click();
}

void NetBiosForm::queryHostClicked() {
    sendQuery(NetBiosHost->text());
}

QCoro::Task<> NetBiosForm::sendQuery(QString host) {
    QPointer<NetBiosForm> self(this);
    // A named task: GCC 12 destroys temporary arguments inside an awaited expression twice.
    auto query = NBWinsock->query(std::move(host));
    const bool sent = co_await query;
    if (!self)
        co_return;
    if (!sent)
        dialogs().message(
            errorTitle,
            QStringLiteral("An error occurred while attempting to transmit to the requested host.  Please "
                           "check the Host Name, IP Address, or NetBIOS Name for an input error."),
            Dialogs::Icon::None);
}

} // namespace velt
