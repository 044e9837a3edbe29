#include "widgets/qt_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace velt {

namespace {

QMessageBox::Icon toQt(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message may carry what a server sent (a version record, a reply, a banner); a box that guessed
// at rich text would draw a server's markup and links as if they were the program's own.
void showsPlainText(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}

QWidget* owner() {
    return QApplication::activeWindow();
}

// Qt file dialogs take "Text Files (*.txt)" entries separated by ";;".
QString qtFilter(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.contains(QLatin1Char('(')))
            out << description;
        else
            out << description + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace

void QtDialogs::message(const QString& title, const QString& text, Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, owner());
    showsPlainText(box);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& title, const QString& text, Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::Yes | QMessageBox::No, owner());
    showsPlainText(box);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::inputBox(const QString& title, const QString& prompt, const QString& initial, QPoint offset) {
    QWidget* parent = owner();
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    if (parent)
        dialog.move(parent->frameGeometry().topLeft() + offset);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

QString QtDialogs::saveFileName(const SaveRequest& request) {
    QFileDialog dialog(owner(), request.title, request.initialDir, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultExt);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtDialogs::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace velt
