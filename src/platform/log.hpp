#pragma once

// The engine's plain log: one sink, no levels. Every line is kept so tests and the
// console can read what was logged, with the game and real time it was written at;
// an optional echo writes each line as it comes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class LogSink {
 public:
  // When a line was written: game time and real time since start, in seconds.
  struct Stamp {
    double gameTime = 0;
    double realTime = 0;
  };

  void Write(std::string_view line) {
    lines_.emplace_back(line);
    stamps_.push_back(now_ ? now_() : Stamp{});
    if (echo_) echo_(lines_.back());
  }
  [[nodiscard]] const std::vector<std::string>& Lines() const noexcept { return lines_; }
  // One stamp per line, in the same order.
  [[nodiscard]] const std::vector<Stamp>& Stamps() const noexcept { return stamps_; }
  // Where the stamps come from (the world's clock); zero stamps without one.
  void SetTimeSource(std::function<Stamp()> now) { now_ = std::move(now); }
  // True when some line equals text exactly.
  [[nodiscard]] bool Contains(std::string_view text) const noexcept {
    for (const auto& l : lines_)
      if (l == text) return true;
    return false;
  }
  void Clear() noexcept {
    lines_.clear();
    stamps_.clear();
  }
  // Called with every new line (for example to print it on a terminal).
  void SetEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

 private:
  std::vector<std::string> lines_;
  std::vector<Stamp> stamps_;
  std::function<Stamp()> now_;
  std::function<void(const std::string&)> echo_;
};

}  // namespace gw
