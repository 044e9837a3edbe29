#include "cli/cli_dialogs.h"

#include "cli/message_style.h"
#include "cli/progress_line.h"

namespace velt {

void CliDialogs::message(const QString& title, const QString& text, Icon) {
    Q_UNUSED(title);
    ++m_messages;
    if (m_progress)
        m_progress->clear();
    // Message texts may hold line breaks; the terminal gets one line.
    m_err.write((m_program + QStringLiteral(": ") + message_style::styled(text.simplified()) + u'\n').toUtf8());
}

} // namespace velt
