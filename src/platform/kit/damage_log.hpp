#pragma once

// The last hits a character took, for tools (the console's `show hero`): who dealt
// each, how much and when, newest last. It follows the health on its own object from
// its first frame; hits the health refused (immune, dead) are not hits taken.

#include <array>
#include <string>

#include "platform/behaviour.hpp"

namespace gw {

struct Damage;

class DamageLog : public Behaviour {
 public:
  static constexpr int kKept = 5;
  struct Entry {
    std::string sender;  // the attacker's name, "(world)" when none
    float amount = 0.f;
    float healthAfter = 0.f;
    double time = 0.0;  // game time of the hit
  };

  void Start() override;

  // How many hits were recorded since the start (the log keeps the last kKept).
  [[nodiscard]] int total() const noexcept { return total_; }
  // Number of entries kept (at most kKept).
  [[nodiscard]] int size() const noexcept { return total_ < kKept ? total_ : kKept; }
  // Entry i, 0 = the oldest kept.
  [[nodiscard]] const Entry& at(int i) const noexcept;

 private:
  void Record(const Damage& damage);
  std::array<Entry, kKept> entries_{};
  int total_ = 0;
  bool bound_ = false;
};

}  // namespace gw
