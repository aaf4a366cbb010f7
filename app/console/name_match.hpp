#pragma once

// Finding the names a player meant: an unknown name is answered with the closest
// known ones, so that a typo or a half-remembered name leads somewhere.

#include <string>
#include <string_view>
#include <vector>

namespace gw::app {

// Whether two names are the same but for letter case.
[[nodiscard]] bool SameName(std::string_view a, std::string_view b) noexcept;

// Up to max of the candidates closest to word (edit distance, ignoring case, with a
// candidate that contains the word counted as close), nearest first; only names
// near enough to be a likely meaning are returned.
[[nodiscard]] std::vector<std::string> ClosestNames(std::string_view word,
                                                    const std::vector<std::string>& candidates,
                                                    std::size_t max = 3);

// "nothing named Jumb (did you mean Jump?)": the text of an unknown-name error; what
// names the kind of thing ("nothing named", "no button named", ...).
[[nodiscard]] std::string UnknownName(std::string_view what, std::string_view word,
                                      const std::vector<std::string>& candidates);

// "a, b, c": names joined for a list line.
[[nodiscard]] std::string JoinNames(const std::vector<std::string>& names,
                                    std::string_view separator = ", ");

}  // namespace gw::app
