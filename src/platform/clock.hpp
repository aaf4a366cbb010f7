#pragma once

// The local date and time of the device (daily reset, production tables, save
// descriptions). Tests set it; the app takes it from the system at start and lets it
// run with the world's real time.

#include <cstdint>
#include <string>

namespace gw {

// A local calendar date and time.
struct LocalDateTime {
  int year = 2026;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // The local date and time now.
  [[nodiscard]] virtual LocalDateTime Now() const = 0;
};

// A clock that stands still until moved: the default for tests.
class ManualClock final : public Clock {
 public:
  ManualClock() = default;
  explicit ManualClock(LocalDateTime now) : now_(now) {}
  [[nodiscard]] LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime now) noexcept { now_ = now; }
  // Moves the clock forward (or back, with a negative value) by whole seconds.
  void AdvanceSeconds(std::int64_t seconds) noexcept;

 private:
  LocalDateTime now_{};
};

// Days since 1970-01-01 of a proleptic Gregorian date.
[[nodiscard]] std::int64_t DaysFromCivil(int year, int month, int day) noexcept;
// The date of a day count since 1970-01-01.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) noexcept;
// Seconds since 1970-01-01 00:00 of a local date and time (no time zone involved).
[[nodiscard]] std::int64_t ToEpochSeconds(const LocalDateTime& t) noexcept;
[[nodiscard]] LocalDateTime FromEpochSeconds(std::int64_t seconds) noexcept;

}  // namespace gw
