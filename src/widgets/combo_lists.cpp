#include "widgets/combo_lists.h"

#include "settings/server_lists.h"
#include "settings/settings_store.h"

#include <QComboBox>

namespace velt {

namespace {

// An editable box shows any text; a box without typing can only show one of its entries.
void showText(QComboBox* box, const QString& text) {
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

} // namespace

QStringList comboEntries(const QComboBox* box) {
    QStringList entries;
    entries.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        entries.append(box->itemText(i));
    return entries;
}

void appendComboEntries(QComboBox* box, const QStringList& entries) {
    if (entries.isEmpty())
        return;
    // Entries added to an empty box would make the first one current and show it in place of the
    // text the user (or the stored settings) put there.
    const QString text = box->currentText();
    box->addItems(entries);
    showText(box, text);
}

void loadComboList(QComboBox* box, const QString& listName, const QString& defaultText) {
    const QStringList existing = comboEntries(box);
    const ServerList list = LoadServerList(settingsStore(), listName, defaultText, existing);
    box->addItems(list.entries.mid(existing.size()));
    showText(box, list.currentText);
}

void saveComboList(QComboBox* box, const QString& listName) {
    SaveServerList(settingsStore(), listName, ServerList{comboEntries(box), box->currentText()});
}

void rememberComboEntry(QComboBox* box) {
    QStringList entries = comboEntries(box);
    if (!RememberEntry(entries, box->currentText()))
        return;
    appendComboEntries(box, {entries.constLast()});
}

} // namespace velt
