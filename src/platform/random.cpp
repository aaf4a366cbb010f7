/*
 * Produces the random numbers of a world from four words of state filled from one seed. Integer
 * and float draws first use up their own scripted queue and call Next when it is empty. The float
 * range and the points in a sphere or circle are built on value(), so scripted floats reach them
 * too.
 */
#include "platform/random.hpp"

namespace gw {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) noexcept {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) noexcept {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::InitState(std::uint64_t seed) noexcept {
  // SplitMix advances seed by reference, so the four words differ and cannot all be zero, a state
  // xoshiro would never leave.
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**: fast, well distributed and the same on every platform.
std::uint64_t Random::Next() noexcept {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

void Random::ScriptFloats(std::initializer_list<float> values) {
  scriptedFloats_.insert(scriptedFloats_.end(), values);
}

void Random::ScriptInts(std::initializer_list<int> values) {
  scriptedInts_.insert(scriptedInts_.end(), values);
}

int Random::Range(int a, int b) noexcept {
  if (!scriptedInts_.empty()) {
    const int v = scriptedInts_.front();
    scriptedInts_.pop_front();
    return v;
  }
  if (b <= a) return a;
  // Subtracted in 64 bits because b − a can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection sampling keeps every index equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  // For a span of 10 the limit is UINT64_MAX − 5, so the top six values are drawn again.
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

float Random::value() noexcept {
  if (!scriptedFloats_.empty()) {
    const float v = scriptedFloats_.front();
    scriptedFloats_.pop_front();
    return v;
  }
  // 24 random bits over 2^24 − 1 so that both 0 and 1 can come out.
  return static_cast<float>(Next() >> 40) / 16777215.f;
}

float Random::Range(float a, float b) noexcept {
  // A scripted value is returned as it is, without being scaled to a and b.
  if (!scriptedFloats_.empty()) return value();
  return a + (b - a) * value();
}

Vec3 Random::insideUnitSphere() noexcept {
  for (;;) {
    // Points outside the sphere are thrown away and drawn again, so the number of draws varies;
    // about half of the cube's points pass.
    Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (SqrMagnitude(p) <= 1.f) return p;
  }
}

Vec2 Random::insideUnitCircle() noexcept {
  for (;;) {
    Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

}  // namespace gw
