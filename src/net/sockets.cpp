#include "net/sockets.h"

#include "core/app_info.h"
#include "platform/dialogs.h"

#include <atomic>

namespace velt {

namespace {
std::atomic<int> g_openStarts{0};
}

bool StartSockets() {
    ++g_openStarts;
    return true;
}

void EndSockets() {
    int open = g_openStarts.load();
    while (open > 0 && !g_openStarts.compare_exchange_weak(open, open - 1)) {
    }
    if (open <= 0)
        dialogs().message(ProductName, QStringLiteral("Windows Sockets Error Occurred In Cleanup."),
                          Dialogs::Icon::Information);
}

int openSocketStarts() {
    return g_openStarts.load();
}

} // namespace velt
