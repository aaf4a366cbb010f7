// The quit signals: a flag the console loop and the frame loop look at.
#include "console/quit_signals.hpp"

#include <unistd.h>

#include <csignal>

namespace gw::app {
namespace {

volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnQuitSignal(int signal) {
  // A second Ctrl-C: the player does not want to wait for the save.
  if (gSignal != 0 && signal == SIGINT) ::_exit(128 + SIGINT);
  gSignal = signal;
}

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int QuitSignal() noexcept {
  return gSignal;
}

}  // namespace gw::app
