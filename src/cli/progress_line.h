#pragma once

#include <QIODevice>
#include <QString>

namespace velt {

// One line of progress on the standard error of a terminal, redrawn in place. When standard error
// is not a terminal (a pipe, a file) nothing at all is written, so scripts never see it.
class ProgressLine {
public:
    ProgressLine(QIODevice& err, bool enabled) : m_err(err), m_enabled(enabled) {}

    void show(const QString& text);
    // Removes the line, so that following output starts on a clean line.
    void clear();

    bool enabled() const { return m_enabled; }

private:
    QIODevice& m_err;
    bool m_enabled;
    bool m_shown = false;
};

} // namespace velt
