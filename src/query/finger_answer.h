#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velt {

// A finger server's answer as it is read: the bytes kept up to a cap, and the note that ends an
// answer that was cut or that the server left hanging. The socket loop only feeds it.
class FingerAnswer {
public:
    explicit FingerAnswer(qsizetype cap) : m_cap(cap < 0 ? 0 : cap) {}

    // Adds what one read brought. False once the cap is reached: the rest is not to be read.
    bool add(QByteArrayView bytes);
    // The server sent nothing for that long without closing: the answer ends here.
    void endSilent(int seconds);

    // The answer, one character per byte, with its closing note if any.
    QString text() const;
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
    QString m_note;
    qsizetype m_cap;
};

} // namespace velt
