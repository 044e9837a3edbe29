#include "platform/terminal.h"

#include <unistd.h>

namespace velt {

bool isTerminal(int descriptor) {
    return isatty(descriptor) == 1;
}

} // namespace velt
