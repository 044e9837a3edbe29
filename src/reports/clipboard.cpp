#include "reports/clipboard.h"

namespace velt {

namespace {

Clipboard* g_clipboard = nullptr;

} // namespace

Clipboard* installedClipboard() {
    return g_clipboard;
}

void setClipboard(Clipboard* clipboard) {
    g_clipboard = clipboard;
}

} // namespace velt
