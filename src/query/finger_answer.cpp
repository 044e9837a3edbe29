#include "query/finger_answer.h"

namespace velt {

bool FingerAnswer::add(QByteArrayView bytes) {
    if (!m_note.isEmpty())
        return false;
    m_bytes.append(bytes);
    if (m_bytes.size() < m_cap)
        return true;
    m_bytes.truncate(m_cap);
    m_note = QStringLiteral("\r\n[Answer Cut At %1 Bytes; The Rest Was Not Read]").arg(m_cap);
    return false;
}

void FingerAnswer::endSilent(int seconds) {
    if (m_note.isEmpty())
        m_note = QStringLiteral("\r\n[The Server Sent Nothing For %1 Seconds; The Answer Ends Here]").arg(seconds);
}

QString FingerAnswer::text() const {
    return QString::fromLatin1(m_bytes) + m_note;
}

} // namespace velt
