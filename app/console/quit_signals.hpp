#pragma once

// Ctrl-C and SIGTERM at the terminal or from a supervisor: the first asks the game to
// quit as `quit` does (it saves first); a second Ctrl-C ends the program at once.

namespace gw::app {

// Installs the handlers for SIGINT and SIGTERM (without restarting a read, so that a
// prompt waiting for a line gives up at once).
void InstallQuitSignals();
// The signal that asked to quit, or 0.
[[nodiscard]] int QuitSignal() noexcept;

}  // namespace gw::app
