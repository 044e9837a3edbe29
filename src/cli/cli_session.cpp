#include "cli/cli_session.h"

#include "cli/message_style.h"
#include "cli/progress_line.h"

namespace velt {

void CliSession::failure(const QString& text) {
    progress.clear();
    err.write((program + QStringLiteral(": ") + message_style::styled(text) + u'\n').toUtf8());
}

} // namespace velt
