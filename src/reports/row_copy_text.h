#pragma once

#include <QString>
#include <QStringList>

namespace velt {

// The texts of the row copy: what goes on the clipboard, the status line and the message box.
// Pure, so that the command line and the tests share them with the window.

// The row's main text, then " : " and the text of every sub-column in column order (an empty
// sub-column still adds its " : ").
QString RowCopyText(const QStringList& columns);

// "Data In Row 3 Copied To Clipboard".
QString RowCopyStatusText(int position);

// The message box text: the whole row when it has at most 500 characters, else its first 500
// characters with the " (First 500 Characters)" note.
QString RowCopyMessageText(int position, const QString& rowText);

} // namespace velt
