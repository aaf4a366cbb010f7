#pragma once

// The device screen in pixels. The app sets it at start; tests may change it and
// must put it back (Screen::Reset).

namespace gw {

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static void Reset() noexcept {
    width = 1280;
    height = 720;
  }
};

}  // namespace gw
