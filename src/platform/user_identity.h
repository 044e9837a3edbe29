#pragma once

#include <QString>

namespace velt {

// The name of the user the program runs as; empty when the system cannot tell.
QString loggedOnUserName();

// The machine's host name as the socket layer reports it; empty when the system cannot tell.
QString localHostName();

} // namespace velt
