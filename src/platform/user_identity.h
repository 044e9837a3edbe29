#pragma once

#include <QString>

namespace velt {

// The name of the user the program runs as; empty when the system cannot tell.
QString loggedOnUserName();

} // namespace velt
