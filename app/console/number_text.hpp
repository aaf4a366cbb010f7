#pragma once

// The console's one style for numbers: a fixed number of decimals (two for positions
// and distances), never "-0.00".

#include <string>

#include "platform/math.hpp"

namespace gw::app {

// v with that many decimals; a value that rounds to zero prints without a sign.
[[nodiscard]] std::string Decimals(double v, int decimals = 2);
// "x y z", each with two decimals.
[[nodiscard]] std::string Position(Vec3 p);

}  // namespace gw::app
