/*
 * Checks a web address and hands an accepted one to the backend's Launch, which either records it
 * or starts a program. OpenURL is the public way in, so the check comes before either backend
 * acts. SystemBrowser remembers the pid of each child it starts and collects the finished ones at
 * the next launch and on destruction.
 */
#include "platform/io/browser.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace gw {

namespace {
// The prefix must already be in lower case: only s is folded, and only for A to Z.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) noexcept {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}
}  // namespace

bool Browser::IsAcceptedURL(std::string_view url) noexcept {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  // A host must follow: "http://" alone or "http:///path" names no site.
  if (url.size() == rest || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  for (char ch : url) {
    // As unsigned char, bytes from 0x80 up count as 128 or more and pass; where char is signed
    // they would be negative and be refused as controls.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;  // controls, space, DEL
  }
  return true;
}

bool Browser::OpenURL(std::string_view url) {
  if (!IsAcceptedURL(url)) return false;
  return Launch(std::string(url));
}

bool RecordingBrowser::Launch(const std::string& url) {
  opened.push_back(url);
  return succeed;
}

SystemBrowser::~SystemBrowser() {
  Reap();
}

void SystemBrowser::Reap() noexcept {
  // With WNOHANG a running child gives 0 and stays in the list; a finished one gives its pid and
  // is dropped, as is one the system no longer knows as a child (ECHILD).
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

bool SystemBrowser::Launch(const std::string& url) {
  Reap();
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = program_;
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // The result is an error number, not -1 with errno; 0 means the child was created, not that a
  // page was shown.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  children_.push_back(pid);
  return true;
}

}  // namespace gw
