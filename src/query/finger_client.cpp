#include "query/finger_client.h"

#include "core/run_context.h"
#include "query/finger_address.h"

#include <QPointer>

namespace velt {

FingerClient::FingerClient(RunContext& context, QObject* parent) : QObject(parent), m_context(context) {}

void FingerClient::setText(const QString& text) {
    m_text = text;
    emit textChanged(m_text);
}

QCoro::Task<> FingerClient::run(QString address) {
    QPointer<FingerClient> self(this);
    m_running = true;
    emit runningChanged(true);
    setText(QString());
    const FingerAddress parsed = FingerAddress::parse(address);
    if (!parsed.valid) {
        setText(FingerFormatMessage());
    } else {
        setText(QStringLiteral("Looking Up ") + parsed.user + QStringLiteral(" On ") + parsed.host +
                QStringLiteral("\r\n\r\n"));
        emit lookingUp();
        QCoro::Task<QString> lookup = FingerLookup(m_context, parsed.user, parsed.host, m_limits);
        const QString answer = co_await std::move(lookup);
        if (!self)
            co_return;
        setText(m_text + answer + QStringLiteral("\r\nFinger Operation Complete"));
    }
    m_running = false;
    emit runningChanged(false);
    co_await m_context.activityDone();
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_finger_client.cpp"
