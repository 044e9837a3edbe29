// Loading and saving the main window's settings and stored server lists.
#include "platform/settings_store.h"
#include "shell/main_window.h"

namespace velt {

void VeltNTForm::LoadSettings() {
    // The stored values and server lists come with the settings work; until then the controls keep
    // their design values.
}

void VeltNTForm::SaveSettings() {
    settingsStore().flush();
}

} // namespace velt
