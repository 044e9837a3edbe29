#pragma once

#include "settings/settings_store.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"

#include <QTemporaryDir>

#include <memory>

// A loaded main window on a settings store in a temporary folder, with scripted dialogs; both
// seams are put back when it goes.
struct LoadedForm {
    QTemporaryDir dir;
    velt::SettingsStore store{dir.filePath(QStringLiteral("settings.ini"))};
    ScriptedDialogs dialogs;
    std::unique_ptr<velt::VeltNTForm> form;

    LoadedForm() {
        velt::setSettingsStore(&store);
        velt::setDialogs(&dialogs);
        form = std::make_unique<velt::VeltNTForm>();
        form->Form_Load();
        form->show();
    }
    ~LoadedForm() {
        form.reset();
        velt::setDialogs(nullptr);
        velt::setSettingsStore(nullptr);
    }
    LoadedForm(const LoadedForm&) = delete;
    LoadedForm& operator=(const LoadedForm&) = delete;
};
