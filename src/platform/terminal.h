#pragma once

namespace velt {

// True when the descriptor is a terminal (a person watching), false for pipes and files.
bool isTerminal(int descriptor);

} // namespace velt
