#pragma once

#include "platform/dialogs.h"

#include <QWidget>

namespace velt {

// The real dialogs: Qt message boxes and file dialogs, owned by the active window.
class QtDialogs final : public Dialogs {
public:
    void message(const QString& title, const QString& text, Icon icon) override;
    bool askYesNo(const QString& title, const QString& text, Icon icon) override;
    QString inputBox(const QString& title, const QString& prompt, const QString& initial, QPoint offset) override;
    QString saveFileName(const SaveRequest& request) override;
    bool openDocument(const QString& path) override;
};

} // namespace velt
