#include "query/result_text.h"

namespace velt {

void ResultText::clear() {
    m_text.clear();
    m_capped = false;
    m_heldCr = false;
}

QString ResultText::capNote() const {
    return QStringLiteral("\r\n[Answer Cut At %1 Characters; The Rest Was Not Kept]\r\n").arg(m_cap);
}

QString ResultText::append(QStringView piece) {
    if (m_capped || piece.isEmpty())
        return {};
    QString fixed;
    fixed.reserve(piece.size() + 16);
    QChar previous = m_text.isEmpty() ? QChar() : m_text.back();
    for (const QChar c : piece) {
        if (c == QLatin1Char('\n') && previous != QLatin1Char('\r'))
            fixed.append(QLatin1Char('\r'));
        fixed.append(c);
        previous = c;
    }
    QString shown = m_heldCr ? QStringLiteral("\r") : QString();
    m_heldCr = false;
    if (m_text.size() + fixed.size() > m_cap) {
        fixed.truncate(std::max<qsizetype>(0, m_cap - m_text.size()));
        m_capped = true;
        m_text += fixed;
        const QString note = capNote();
        m_text += note;
        return shown + fixed + note;
    }
    m_text += fixed;
    shown += fixed;
    if (shown.endsWith(QLatin1Char('\r'))) {
        shown.chop(1);
        m_heldCr = true;
    }
    return shown;
}

QString ResultText::finish() {
    if (!m_heldCr)
        return {};
    m_heldCr = false;
    return QStringLiteral("\r");
}

} // namespace velt
