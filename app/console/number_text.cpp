// Number texts of the console.
#include "console/number_text.hpp"

#include <cstdio>

namespace gw::app {

std::string Decimals(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // "-0.00" and "-0": a negative value too small to show is shown as zero.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string Position(Vec3 p) {
  return Decimals(p.x) + " " + Decimals(p.y) + " " + Decimals(p.z);
}

}  // namespace gw::app
