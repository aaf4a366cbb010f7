#pragma once

// The engine's plain log: one sink, no levels. Every line is kept so tests and the
// console can read what was logged; an optional echo writes each line as it comes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class LogSink {
 public:
  void Write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) echo_(lines_.back());
  }
  [[nodiscard]] const std::vector<std::string>& Lines() const noexcept { return lines_; }
  // True when some line equals text exactly.
  [[nodiscard]] bool Contains(std::string_view text) const noexcept {
    for (const auto& l : lines_)
      if (l == text) return true;
    return false;
  }
  void Clear() noexcept { lines_.clear(); }
  // Called with every new line (for example to print it on a terminal).
  void SetEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> echo_;
};

}  // namespace gw
