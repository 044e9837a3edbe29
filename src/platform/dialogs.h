#pragma once

#include <QPoint>
#include <QString>

namespace velt {

// Every message box, question, input box and file dialog goes through this seam, so that the
// program's texts can be checked and tests never block on a real modal dialog.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question, Exclamation };

    struct SaveRequest {
        QString title;
        QString fileName;   // proposed name
        QString filter;     // "Text Files (*.txt)|*.txt" pairs
        QString defaultExt; // appended when the user types none
        QString initialDir;
        bool confirmOverwrite = true;
    };

    virtual ~Dialogs() = default;

    // A message with an OK button.
    virtual void message(const QString& title, const QString& text, Icon icon) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool askYesNo(const QString& title, const QString& text, Icon icon) = 0;
    // A line of text; Cancel gives the empty text. `offset` places the box relative to its owner.
    virtual QString inputBox(const QString& title, const QString& prompt, const QString& initial, QPoint offset) = 0;
    // A file name to save to; the empty text when the user cancels.
    virtual QString saveFileName(const SaveRequest& request) = 0;
    // Opens a document with the desktop's default viewer; false when that could not be done.
    virtual bool openDocument(const QString& path) = 0;
};

// The dialogs in use; the application installs the real ones at start, tests a scripted stand-in.
Dialogs& dialogs();
void setDialogs(Dialogs* dialogs);

} // namespace velt
