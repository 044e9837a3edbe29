// Loading and saving the main window's settings: the shared host list here, every other key by the
// page that owns it, in page order (which is the order the keys are read and written).
#include "core/app_info.h"
#include "core/page_table.h"
#include "platform/dialogs.h"
#include "settings/server_lists.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "shell/main_window.h"
#include "widgets/combo_lists.h"
#include "widgets/tool_page.h"

#include <QDir>

namespace velt {

void VeltNTForm::LoadSettings() {
    loadComboList(HostNameBox, HostListName, QString());
    for (int index = 1; index <= PageCount; ++index)
        page(index)->loadSettings();
}

void VeltNTForm::SaveSettings() {
    SaveSettingValue(QStringLiteral("LastButton"), QString::number(LastButton));
    saveComboList(HostNameBox, HostListName);
    for (int index = 1; index <= PageCount; ++index)
        page(index)->saveSettings();

    // The window closes all the same; the user must know that this session's values are lost.
    SettingsStore& store = settingsStore();
    if (!store.flush()) {
        dialogs().message(ProductName,
                          QStringLiteral("The settings could not be saved to the file\n\n%1\n\nThe values typed, the "
                                         "last page used and the host and server lists of this session will not be "
                                         "there at the next start.")
                              .arg(QDir::toNativeSeparators(store.filePath())),
                          Dialogs::Icon::Warning);
    }
}

} // namespace velt
