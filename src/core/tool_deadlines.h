#pragma once

namespace velt {

// The longest single wait a tool of the window allows itself: a connect that the peer neither
// accepts nor refuses, or a finger server's silence. Every other wait of a tool is shorter (a DNS
// query 5 s, an echo 0.5 s, a port 0.5 s) or ends when the tool is stopped (whois, quote, time).
inline constexpr int LongestToolWaitMs = 30000;

// How long a window taken down in the middle of a run waits for the run to end. It outlasts any
// wait of a tool, so a run always meets its own deadline and ends before the window's widgets go,
// with room for the run's closing steps (a last activity step and the end of the run).
inline constexpr int TeardownLimitMs = LongestToolWaitMs + 5000;

} // namespace velt
