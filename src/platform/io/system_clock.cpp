/*
 * Computes the current local time as a fixed start moment plus elapsed seconds. Elapsed reads the
 * steady clock until FollowWorld switches it to the world's time. Now adds the whole-second shift
 * and splits the sum into date fields and milliseconds.
 */
#include "platform/io/system_clock.hpp"

#include <cmath>
#include <ctime>

namespace gw {

SystemClock::SystemClock() : SystemClock(SystemLocalNow()) {}

SystemClock::SystemClock(LocalDateTime start) noexcept
    : start_(start), steadyStart_(std::chrono::steady_clock::now()) {
  SetUtcOffsetMinutes(SystemUtcOffsetMinutes());
}

int SystemClock::SystemUtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return static_cast<int>(tm.tm_gmtoff / 60);
}

LocalDateTime SystemClock::SystemLocalNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  LocalDateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
  t.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
  return t;
}

double SystemClock::Elapsed() const noexcept {
  if (world_) return elapsedAtFollow_ + (world_->realtimeSinceStartup - worldStart_);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - steadyStart_).count();
}

void SystemClock::FollowWorld(const Time& time) noexcept {
  // Must come before world_ is set: Elapsed still reads the old source here, so the switch causes
  // no jump.
  elapsedAtFollow_ = Elapsed();
  world_ = &time;
  worldStart_ = time.realtimeSinceStartup;
}

LocalDateTime SystemClock::Now() const {
  const double elapsed = Elapsed();
  const auto wholeMs = static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
  const std::int64_t ms = start_.millisecond + wholeMs;
  // Rounds down for negative sums too, keeping the millisecond within 0 to 999. A start at .900
  // plus 0.25 s gives ms 1150: carry 1, 150 left.
  const std::int64_t carry = (ms >= 0 ? ms / 1000 : (ms - 999) / 1000) + shiftSeconds_;
  LocalDateTime base = start_;
  base.millisecond = 0;
  LocalDateTime t = FromEpochSeconds(ToEpochSeconds(base) + carry);
  t.millisecond = static_cast<int>(ms - (carry - shiftSeconds_) * 1000);
  return t;
}

}  // namespace gw
