#pragma once

// A picture the interface shows, known by name. A default sprite (empty name) is none.

#include <string>

namespace gw {

struct Sprite {
  std::string name;

  [[nodiscard]] bool empty() const noexcept { return name.empty(); }
  explicit operator bool() const noexcept { return !name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace gw
