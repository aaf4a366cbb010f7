#pragma once

// The application facade: what the game asks of the device and the store build.

#include <string>

namespace gw {

struct App {
  // The device's system language by name ("English", "Spanish", "Portuguese", ...).
  std::string systemLanguage = "English";
  // The device culture's name ("en-US", "pt-BR", ...).
  std::string cultureName = "en-US";
  // The build's version string.
  std::string version = "0.1.0";
  // Set by Quit(); the host ends the program after the frame.
  bool quitRequested = false;

  void Quit() noexcept { quitRequested = true; }
};

}  // namespace gw
