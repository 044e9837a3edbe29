#pragma once

#include <QString>
#include <QStringView>

namespace velt {

// The text of a query's result box, built piece by piece as the server's answer arrives: line ends
// made CR LF across piece borders, and the whole held to a cap so that a server sending without
// end cannot fill the memory. Past the cap the pieces are dropped and one note at the end says so.
class ResultText {
public:
    // A megabyte of answer is far beyond any whois record or quote, and still quick to show.
    static constexpr qsizetype DefaultCap = 1024 * 1024;

    explicit ResultText(qsizetype cap = DefaultCap) : m_cap(cap) {}

    void clear();
    // Adds a received piece (one character per byte) and returns what the box has to append to
    // show it. A CR at the very end is held back until the next piece (or finish()), so that a CR
    // LF split between two pieces shows as one line break, not two.
    QString append(QStringView piece);
    // Whatever is still held back; call once when the answer is complete.
    QString finish();

    // The whole text so far, in CR LF form.
    const QString& text() const { return m_text; }
    bool capped() const { return m_capped; }
    qsizetype cap() const { return m_cap; }
    // The note that ends a box whose answer was cut.
    QString capNote() const;

private:
    QString m_text;
    qsizetype m_cap;
    bool m_capped = false;
    bool m_heldCr = false;
};

} // namespace velt
