#pragma once

namespace velt {

// Start and release of the sockets layer. Linux needs no start-up, but the tools keep the pairing:
// every successful StartSockets is matched by exactly one EndSockets on every path out of the
// operation that made it. The count of open starts is kept, so a release without a start (a fault
// in the caller) is reported the way the platform reports a failed release.

// Always succeeds on Linux; true.
bool StartSockets();

// Releases one start. A release with no start open shows "Windows Sockets Error Occurred In
// Cleanup." (information icon, OK, product name as title) through the Dialogs seam.
void EndSockets();

// Starts not yet released (for tests of the pairing rule).
int openSocketStarts();

} // namespace velt
