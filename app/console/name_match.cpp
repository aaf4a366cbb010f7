// Closest-name suggestions for the console's errors.
#include "console/name_match.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace gw::app {
namespace {

char Lower(char c) noexcept {
  // The cast matters because std::tolower is undefined for a negative value other than EOF, and a
  // plain char may be negative.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// Edits (insert, delete, replace) between a and b.
std::size_t Distance(std::string_view a, std::string_view b) {
  // Only one row of the edit table is kept. After pass i, row[j] is the number of edits between
  // the first i letters of a and the first j letters of b; it starts as j inserts into an empty
  // text.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is saved before it is overwritten, because the next column needs it as its
      // diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) noexcept {
  // The sizes are compared first, since std::equal takes its length from a alone and would read
  // past a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

std::vector<std::string> ClosestNames(std::string_view word,
                                      const std::vector<std::string>& candidates, std::size_t max) {
  const std::string w = Lowered(word);
  // Near enough: a third of the word's letters wrong (at least two), or the word is a
  // part of the name ("medkit" for "MedkitUse").
  const std::size_t limit = std::max<std::size_t>(2, w.size() / 3);
  std::vector<std::pair<std::size_t, std::string>> scored;
  for (const std::string& c : candidates) {
    const std::string l = Lowered(c);
    std::size_t d = Distance(w, l);
    // "medkit" is 3 edits from "medkituse", over its limit of 2; as a part of the name it counts
    // as 1 and stays. Words under three letters get no such help, as they occur inside too many
    // names.
    if (w.size() >= 3 && l.find(w) != std::string::npos) d = std::min(d, std::size_t{1});
    if (d > limit) continue;
    if (std::none_of(scored.begin(), scored.end(), [&](const auto& s) { return s.second == c; }))
      scored.emplace_back(d, c);
  }
  // A stable sort keeps equally near names in the order of the candidates.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (std::size_t i = 0; i < scored.size() && i < max; ++i) out.push_back(scored[i].second);
  return out;
}

std::string UnknownName(std::string_view what, std::string_view word,
                        const std::vector<std::string>& candidates) {
  std::string text = std::string(what) + " " + std::string(word);
  const std::vector<std::string> close = ClosestNames(word, candidates);
  if (!close.empty()) text += " (did you mean " + JoinNames(close, ", ") + "?)";
  return text;
}

std::string JoinNames(const std::vector<std::string>& names, std::string_view separator) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += separator;
    out += n;
  }
  return out;
}

}  // namespace gw::app
