#include "cli/progress_line.h"

namespace velt {

namespace {
// Back to the start of the line and erase it.
constexpr char EraseLine[] = "\r\x1b[K";
} // namespace

void ProgressLine::show(const QString& text) {
    if (!m_enabled)
        return;
    // Keep it to one line of a narrow terminal, so the redraw never scrolls.
    QString line = text.simplified();
    if (line.size() > 79)
        line = line.left(78) + u'~';
    m_err.write(EraseLine + line.toUtf8());
    m_shown = true;
}

void ProgressLine::clear() {
    if (!m_enabled || !m_shown)
        return;
    m_err.write(EraseLine);
    m_shown = false;
}

} // namespace velt
