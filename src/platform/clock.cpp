/*
 * Converts between calendar dates, seconds since 1970 and packed tick stamps in integer
 * arithmetic. Packing goes through LocalTicks, takes off the UTC offset and adds the kind bits;
 * unpacking reverses this with the offset passed to it. Negative values get an adjusted division
 * that rounds down, because C++ division rounds toward zero and would put moments before an epoch
 * on the wrong day or second.
 */
#include "platform/clock.hpp"

namespace gw {

// Howard Hinnant's civil-calendar algorithms.
std::int64_t DaysFromCivil(int year, int month, int day) noexcept {
  // January and February count as the end of the previous year, so a leap day is the last day of
  // its shifted year and needs no special case.
  std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era is 4 and doe is 135080, and 4 × 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) noexcept {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing: day 1460 of an era gives 1459 / 365 = 3, its leap
  // day, where a plain division would already give year 4.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Ranges are not checked, so hour 24 counts as 00:00 of the next day. Milliseconds are left out.
std::int64_t ToEpochSeconds(const LocalDateTime& t) noexcept {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime FromEpochSeconds(std::int64_t s) noexcept {
  // Second -1 gives day -1 and rem 86399, which is 1969-12-31 23:59:59.
  std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  std::int64_t rem = s - days * 86400;
  LocalDateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

namespace {
// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochFromYearOne = 62135596800;
constexpr std::uint64_t kLocalKind = 1ull << 63;
constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;
}  // namespace

std::int64_t LocalTicks(const LocalDateTime& t) noexcept {
  return (ToEpochSeconds(t) + kEpochFromYearOne) * kTicksPerSecond +
         static_cast<std::int64_t>(t.millisecond) * 10'000;
}

std::int64_t PackLocalDate(const LocalDateTime& local, int utcOffsetMinutes) noexcept {
  // Local 12:00 at an offset of 120 is stored as 10:00 UTC.
  std::int64_t ticks = LocalTicks(local) - std::int64_t{utcOffsetMinutes} * 60 * kTicksPerSecond;
  if (ticks < 0) ticks = 0;  // before year one: the earliest instant
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks & kTicksMask) | kLocalKind);
}

LocalDateTime UnpackLocalDate(std::int64_t packed, int utcOffsetMinutes) noexcept {
  // The shift must be unsigned: a signed one would keep the sign and never yield 2.
  const bool local = (static_cast<std::uint64_t>(packed) >> 62) == 2;
  std::int64_t ticks = packed & kTicksMask;
  if (local) ticks += std::int64_t{utcOffsetMinutes} * 60 * kTicksPerSecond;
  const std::int64_t seconds =
      ticks >= 0 ? ticks / kTicksPerSecond : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
  LocalDateTime t = FromEpochSeconds(seconds - kEpochFromYearOne);
  // Seconds were rounded down, so the remainder is not negative; ticks below a millisecond are
  // dropped.
  t.millisecond = static_cast<int>((ticks - seconds * kTicksPerSecond) / 10'000);
  return t;
}

bool IsZeroDate(const LocalDateTime& t) noexcept {
  return t.year == 1 && t.month == 1 && t.day == 1 && t.hour == 0 && t.minute == 0 &&
         t.second == 0 && t.millisecond == 0;
}

std::int64_t Clock::PackedNow() const noexcept {
  return PackLocalDate(Now(), utcOffsetMinutes_);
}

void ManualClock::AdvanceSeconds(std::int64_t seconds) noexcept {
  // FromEpochSeconds returns 0 milliseconds, so the current ones are carried over.
  int ms = now_.millisecond;
  now_ = FromEpochSeconds(ToEpochSeconds(now_) + seconds);
  now_.millisecond = ms;
}

}  // namespace gw
