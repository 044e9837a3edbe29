#pragma once

#include <QString>

namespace velt {

// The file dialog wrapper the main window keeps for its reports: properties in, the chosen file
// out. The dialog itself goes through the Dialogs seam.
class clsOpenSave {
public:
    // What `ShowSave` gives when the user cancels and `CancelError` is set.
    static constexpr int CancelErrorNumber = 32755;
    static inline const QString CancelErrorText = QStringLiteral("Cancel was selected");
    // The dialog's ask-before-overwriting option.
    static constexpr int OverwritePrompt = 2;

    bool CancelError = false;
    QString DefaultExt;
    QString DialogTitle;
    QString FileName;
    QString FileTitle;
    QString Filter = QStringLiteral("All Files (*.*)|*.*");
    qint16 FilterIndex = 1;
    qint32 flags = 0;
    QString InitDir = QStringLiteral("/");
    qint16 MaxFileSize = 260;
    quintptr hWnd = 0;
    qint16 FileExt = 0;

    // Shows the save dialog. 0 when the user chose a file or cancelled; `CancelErrorNumber` when the
    // user cancelled and `CancelError` is set. On a choice, `FileName`, `FileTitle`, `InitDir` and
    // `FileExt` describe the chosen file; on cancel every property stays as it was.
    int ShowSave();
};

} // namespace velt
