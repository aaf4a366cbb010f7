#pragma once

// The local date and time of the device (daily reset, production tables, save
// descriptions). Tests set it; the app takes it from the system at start and lets it
// run with the world's real time.
//
// A clock also knows the device's offset from UTC, which turns local times into
// instants and back: the packed dates below (stored time stamps of the production
// tables) hold the instant, and read back as local time with the offset in force
// when they are read, as a phone that travelled to another time zone would show.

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
  // Moves the device clock forward (or back, with a negative value), as a player who
  // changes the phone's date and time does.
  virtual void AdvanceSeconds(std::int64_t seconds) noexcept = 0;

  // Local time minus UTC, in minutes (UTC+02:00 is 120).
  [[nodiscard]] int utcOffsetMinutes() const noexcept { return utcOffsetMinutes_; }
  void SetUtcOffsetMinutes(int minutes) noexcept { utcOffsetMinutes_ = minutes; }
  // Now as a packed local date.
  [[nodiscard]] std::int64_t PackedNow() const noexcept;

 private:
  int utcOffsetMinutes_ = 0;
};

// A clock that stands still until moved: the default for tests.
class ManualClock final : public Clock {
 public:
  ManualClock() = default;
  explicit ManualClock(LocalDateTime now) : now_(now) {}
  [[nodiscard]] LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime now) noexcept { now_ = now; }
  // Moves the clock forward (or back, with a negative value) by whole seconds.
  void AdvanceSeconds(std::int64_t seconds) noexcept override;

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

// Packed local dates: a signed 64-bit value whose bits 62..63 hold the kind (2, a
// local time: bit 63 set, bit 62 clear) and bits 0..61 the instant as 100 ns ticks
// since 0001-01-01 00:00:00 UTC. Such values are negative as signed numbers; 0 is the
// unset "zero date".
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
// A local date and time at a UTC offset (minutes) as a packed local date.
[[nodiscard]] std::int64_t PackLocalDate(const LocalDateTime& local, int utcOffsetMinutes) noexcept;
// The local date and time of a packed date at a UTC offset. 0 (or any value whose
// kind is not a local time) reads its ticks as they stand, with no offset: 0 gives
// the zero date 0001-01-01 00:00.
[[nodiscard]] LocalDateTime UnpackLocalDate(std::int64_t packed, int utcOffsetMinutes) noexcept;
// Whether a date is the zero date 0001-01-01 00:00:00.000.
[[nodiscard]] bool IsZeroDate(const LocalDateTime& t) noexcept;
// 100 ns ticks of a local date and time since 0001-01-01 00:00 of the same clock
// (differences of two of them are elapsed local time).
[[nodiscard]] std::int64_t LocalTicks(const LocalDateTime& t) noexcept;

}  // namespace gw
