#pragma once

// Opening a web address in the device's browser. Only http:// and https:// addresses
// are opened (scheme in any case, a host after "//", no space or control character),
// so text from a link can never start a program, open a file or pass options.
// Backends: RecordingBrowser (tests, the demo) and SystemBrowser (xdg-open). A world
// holds its browser as the service Browser:
//   world.services().Set<Browser>(std::make_unique<SystemBrowser>());
//   if (auto* b = world.services().Get<Browser>()) b->OpenURL(url);

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens url when it is an accepted address; false when refused or when the
  // backend could not start the browser.
  bool OpenURL(std::string_view url);
  // True for an http:// or https:// address the browser may be given.
  [[nodiscard]] static bool IsAcceptedURL(std::string_view url) noexcept;

 protected:
  // Hands an accepted address to the browser.
  virtual bool Launch(const std::string& url) = 0;
};

// Keeps every address it was asked to open; succeeds unless told to fail.
class RecordingBrowser final : public Browser {
 public:
  std::vector<std::string> opened;  // accepted addresses, in call order
  bool succeed = true;              // what Launch reports

 protected:
  bool Launch(const std::string& url) override;
};

// Starts `xdg-open <url>` (posix_spawnp with an argument array: no shell), its output
// sent to /dev/null. False when the program cannot be started (not installed).
class SystemBrowser final : public Browser {
 public:
  explicit SystemBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
  // Reaps the launchers that have finished (never waits for a running one).
  ~SystemBrowser() override;

 protected:
  bool Launch(const std::string& url) override;

 private:
  void Reap() noexcept;
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace gw
