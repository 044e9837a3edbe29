#include "shell/main_window.h"

namespace velt {

void VeltNTForm::showHostLists() {
    // The host list maintenance window comes with its own work.
}

} // namespace velt
