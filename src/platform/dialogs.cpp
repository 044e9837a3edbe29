#include "platform/dialogs.h"

#include <QtGlobal>

namespace velt {

namespace {

// Until the application installs its dialogs, nothing is shown and every question is answered No:
// a program part that runs without a window must never block on a box nobody sees.
class SilentDialogs final : public Dialogs {
public:
    void message(const QString& title, const QString& text, Icon) override {
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
    }
    bool askYesNo(const QString&, const QString&, Icon) override { return false; }
    QString inputBox(const QString&, const QString&, const QString&, QPoint) override { return {}; }
    QString saveFileName(const SaveRequest&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
};

Dialogs* g_dialogs = nullptr;

} // namespace

Dialogs& dialogs() {
    static SilentDialogs silent;
    return g_dialogs ? *g_dialogs : silent;
}

void setDialogs(Dialogs* d) {
    g_dialogs = d;
}

} // namespace velt
