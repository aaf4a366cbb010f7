// The local clock of a run.
#include "session/running_clock.hpp"

#include <cmath>
#include <ctime>

namespace gw::app {

LocalDateTime RunningClock::Now() const {
  // Until Follow has been called the elapsed time is zero, so Now keeps returning the start.
  const double elapsed = time_ ? time_->realtimeSinceStartup : 0.0;
  const auto whole = static_cast<std::int64_t>(std::floor(elapsed));
  LocalDateTime t = FromEpochSeconds(startSeconds_ + whole);
  // The fraction beyond the whole seconds becomes milliseconds: 12.25 s elapsed moves the start by
  // 12 seconds and gives 250 here.
  t.millisecond = static_cast<int>((elapsed - static_cast<double>(whole)) * 1000.0);
  return t;
}

LocalDateTime RunningClock::SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0.
  return LocalDateTime{local.tm_year + 1900,
                       local.tm_mon + 1,
                       local.tm_mday,
                       local.tm_hour,
                       local.tm_min,
                       local.tm_sec,
                       0};
}

}  // namespace gw::app
