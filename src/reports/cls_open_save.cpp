#include "reports/cls_open_save.h"

#include "platform/dialogs.h"

#include <QFileInfo>

namespace velt {

int clsOpenSave::ShowSave() {
    Dialogs::SaveRequest request;
    request.title = DialogTitle;
    request.fileName = FileName;
    request.filter = Filter;
    request.defaultExt = DefaultExt;
    request.initialDir = InitDir;
    request.confirmOverwrite = (flags & OverwritePrompt) != 0;
    const QString chosen = dialogs().saveFileName(request).trimmed();
    if (chosen.isEmpty())
        return CancelError ? CancelErrorNumber : 0;

    const QFileInfo info(chosen);
    FileName = chosen;
    FileTitle = info.fileName().trimmed();
    InitDir = info.absolutePath().trimmed();
    // Where the extension starts in the path, counted from 0; 0 when the name has none.
    const qsizetype dot = FileTitle.lastIndexOf(u'.');
    FileExt = dot > 0 ? static_cast<qint16>(chosen.size() - FileTitle.size() + dot + 1) : 0;
    return 0;
}

} // namespace velt
