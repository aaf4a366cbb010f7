#pragma once

// Upper-casing of interface labels in every language the game shows: ASCII, the
// Latin letters of the European languages (Latin-1 and Latin Extended-A, so Polish
// and German letters too) and Cyrillic; other characters are kept as they are.

#include <string>
#include <string_view>

namespace gw {

[[nodiscard]] std::string ToUpperText(std::string_view utf8);

}  // namespace gw
