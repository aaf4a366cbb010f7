/*
 * Turns doubles, floats and integers into text for a .NET-style format string and a culture's
 * separators, and rounds floats to int. A value first becomes a Decimal, a run of decimal digits
 * with a point position, so that rounding, scaling and padding work on digits and add no binary
 * error. Format then picks the standard, general or custom route. Compose does the rounding and
 * assembly for these routes, except where General writes scientific notation itself. The culture
 * tables are constant and nothing else is shared, so calls do not depend on each other.
 */
#include "platform/io/number_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>
#include <vector>

namespace gw {

namespace {

// The separators the ten cultures use (as .NET reports them). French, Russian and
// Polish group with the no-break space U+00A0: the character Windows' culture data
// and Mono give. ICU-based runtimes give the narrow no-break space U+202F for
// French; U+00A0 is kept because every font has it and it reads the same.
constexpr std::string_view kNbsp = "\xC2\xA0";
// CultureFor compares the first two characters of these names with the requested language, so each
// name has to start with a two-letter language code. Separators may be several bytes long, as the
// UTF-8 no-break space is, so they are appended as strings and not as single characters.
constexpr std::array<NumberCulture, 10> kCultures{{
    {"en-US", ",", ".", "-"},
    {"es-ES", ".", ",", "-"},
    {"de-DE", ".", ",", "-"},
    {"fr-FR", kNbsp, ",", "-"},
    {"ja-JP", ",", ".", "-"},
    {"ru-RU", kNbsp, ",", "-"},
    {"pt-BR", ".", ",", "-"},
    {"it-IT", ".", ",", "-"},
    {"zh-CN", ",", ".", "-"},
    {"pl-PL", kNbsp, ",", "-"},
}};
constexpr NumberCulture kInvariant{"", ",", ".", "-"};

// Changes ASCII letters only and ignores the C locale, so matching names and format letters gives
// the same result on every device.
char Lower(char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A number as decimal digits: value = 0.d1d2d3... × 10^point, digits without leading
// or trailing zeros (empty for zero).
struct Decimal {
  // 1234.5 is held as "12345" with point 4, 1200 as "12" with point 4, and 0.05 as "5" with point
  // -1.
  std::string digits;
  int point = 0;
  // Can be set while digits is empty, for -0.0 or after rounding to nothing; Compose decides
  // whether the sign shows.
  bool negative = false;
};

// Restores the Decimal form after digits change. Each leading zero removed lowers point by one, so
// "0012" with point 2 becomes "12" with point 0, still 0.12. Trailing zeros carry no value in this
// form and leave point alone.
void Trim(Decimal& d) {
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// From the shortest scientific digits "d.ddde±x" that to_chars gives.
template <class F>
Decimal FromFloating(F value) {
  // F stays float or double up to to_chars, so the digits are the shortest for that type; widening
  // a float first would bring in its longer double digits.
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value,
                                 std::chars_format::scientific);
  if (ec != std::errc{}) return d;
  std::string_view s(buf, static_cast<std::size_t>(end - buf));
  const std::size_t e = s.find('e');
  for (char c : s.substr(0, e))
    if (c >= '0' && c <= '9') d.digits.push_back(c);
  int exponent = 0;
  // For infinity the text has no 'e': npos + 1 wraps to 0, no digits are collected and the
  // exponent stays 0. Format answers non-finite values before it looks at the Decimal.
  std::string_view ex = s.substr(e + 1);
  // from_chars does not accept a leading plus sign, which to_chars writes for exponents of zero
  // and up.
  if (!ex.empty() && ex[0] == '+') ex.remove_prefix(1);
  std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
  // Scientific form has one digit before the point while Decimal has none, hence the extra one:
  // 1.2345e+03 gives point 4.
  d.point = exponent + 1;
  Trim(d);
  return d;
}

Decimal FromInteger(long long value) {
  Decimal d;
  d.negative = value < 0;
  // Negating in unsigned arithmetic keeps the smallest long long exact; its positive counterpart
  // does not fit the signed type.
  unsigned long long u = d.negative ? 0ull - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value);
  d.digits = std::to_string(u);
  d.point = static_cast<int>(d.digits.size());
  Trim(d);
  return d;
}

// Rounds to `decimals` places, halves away from zero.
void RoundTo(Decimal& d, int decimals) {
  // The number of leading digits that survive. 1.005 to two places is "1005" with point 1, so keep
  // is 3, the next digit is '5' and the result is 1.01.
  const long long keep = static_cast<long long>(d.point) + decimals;
  if (keep >= static_cast<long long>(d.digits.size())) return;
  // The first significant digit lies at least two places below the last one kept, so the value is
  // under half a unit and becomes zero. With keep equal to 0 the first digit still decides: 0.5 to
  // no places gives 1.
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    // Every kept digit was a 9, or none was kept, so the carry needs a new leading digit: 9.99 to
    // one place goes from "99" to "100" with point 2, which is 10.
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[i - 1];
    }
  }
  Trim(d);
}

// Empty for values below 1, which is what lets "#.#0" print no zero before the separator. Zeros
// dropped by Trim are put back here: "12" with point 4 gives "1200".
std::string IntegerDigits(const Decimal& d) {
  if (d.point <= 0) return {};
  std::string out = d.digits.substr(0, static_cast<std::size_t>(d.point));
  out.append(static_cast<std::size_t>(d.point) - out.size(), '0');
  return out;
}

std::string FractionDigits(const Decimal& d, int count) {
  std::string out;
  out.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // Negative for the zeros between the separator and the first digit, and past the end for
    // padding: 0.05 with point -1 reads '0', then '5'.
    const long long idx = static_cast<long long>(d.point) + k;
    out.push_back(idx >= 0 && idx < static_cast<long long>(d.digits.size())
                      ? d.digits[static_cast<std::size_t>(idx)]
                      : '0');
  }
  return out;
}

std::string Group(const std::string& digits, std::string_view separator) {
  if (digits.size() <= 3) return digits;
  std::string out;
  out.reserve(digits.size() + (digits.size() / 3) * separator.size());
  // The leading group takes the one to three digits left over, so that the rest divides into
  // threes: 1234567 splits as 1, 234, 567.
  const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, first);
  for (std::size_t i = first; i < digits.size(); i += 3) {
    out.append(separator);
    out.append(digits, i, 3);
  }
  return out;
}

bool HasNonZero(std::string_view s) noexcept {
  return s.find_first_not_of('0') != std::string_view::npos;
}

// Integer part (at least minInt digits), decimal separator and fraction between
// minDec and maxDec digits, sign when something non-zero shows.
std::string Compose(Decimal d, int minInt, int minDec, int maxDec, bool grouped,
                    const NumberCulture& c, std::string_view prefix = {},
                    std::string_view suffix = {}) {
  // Rounding has to come before the split, because a carry can lengthen the integer part. The sign
  // test further down also needs the rounded digits: -0.001 with two decimals shows "0.00".
  RoundTo(d, maxDec);
  std::string integer = IntegerDigits(d);
  if (static_cast<int>(integer.size()) < minInt)
    integer.insert(0, static_cast<std::size_t>(minInt) - integer.size(), '0');
  std::string fraction = FractionDigits(d, maxDec);
  while (static_cast<int>(fraction.size()) > minDec && fraction.back() == '0') fraction.pop_back();
  const bool showSign = d.negative && (HasNonZero(integer) || HasNonZero(fraction));
  std::string out;
  // The sign goes ahead of the literal prefix, so -5 in "$0" reads "-$5".
  if (showSign) out.append(c.negativeSign);
  out.append(prefix);
  out.append(grouped ? Group(integer, c.groupSeparator) : integer);
  if (!fraction.empty()) {
    out.append(c.decimalSeparator);
    out.append(fraction);
  }
  out.append(suffix);
  return out;
}

// "G": the shortest digits, scientific below 1e-5 and from 1e15 on.
std::string General(Decimal d, const NumberCulture& c) {
  if (d.digits.empty()) return "0";
  const int exponent = d.point - 1;
  if (exponent > -5 && exponent < 15) {
    // Just enough decimals to hold every digit, so Compose rounds nothing away: 1234.5 has 5
    // digits and point 4, giving one.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
    return Compose(d, 1, 0, decimals, false, c);
  }
  std::string out;
  if (d.negative) out.append(c.negativeSign);
  out.push_back(d.digits[0]);
  if (d.digits.size() > 1) {
    out.append(c.decimalSeparator);
    out.append(d.digits, 1);
  }
  out.append(exponent < 0 ? "E-" : "E+");
  std::string ex = std::to_string(exponent < 0 ? -exponent : exponent);
  // The exponent has at least two digits: 0.00001 prints as "1E-05", while 0.0001 has exponent -4
  // and stays positional.
  if (ex.size() < 2) ex.insert(0, 1, '0');
  out.append(ex);
  return out;
}

// A standard format "X" or "Xnn"; returns false when format is a custom one.
bool Standard(std::string_view format, char& letter, int& precision) noexcept {
  if (format.empty() || format.size() > 3) return false;
  const char l = Lower(format[0]);
  if (l < 'a' || l > 'z') return false;
  // -1 means no precision was written, which Format tells apart from an explicit 0: "F" gives two
  // decimals, "F0" none.
  precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char ch : format.substr(1)) {
      if (ch < '0' || ch > '9') return false;
      precision = precision * 10 + (ch - '0');
    }
  }
  letter = l;
  return true;
}

// The section of a custom format for the value: "pos;neg;zero" as .NET chooses it.
struct Section {
  std::string_view text;
  bool negativeSection = false;
};

// Returns at least one part, so the caller may read the first without a check. Semicolons inside
// quotes or after a backslash do not split. Quotes and backslashes stay in the parts because
// Custom interprets them again, and the parts are views into format, valid only as long as its
// text.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char ch = format[i];
    if (quote) {
      if (ch == quote) quote = 0;
    } else if (ch == '\'' || ch == '"') {
      quote = ch;
    } else if (ch == '\\') {
      ++i;
    } else if (ch == ';') {
      parts.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(format.substr(start));
  return parts;
}

// Scans the section once to count placeholders and gather literals, then leaves the printing to
// Compose. Only the positions of the '0' placeholders set minimum widths; "#,##0" has four integer
// places with the first '0' at index 3, so at least one digit shows.
std::string Custom(Decimal d, std::string_view section, const NumberCulture& c) {
  int intPlaces = 0, firstZeroInt = -1, fracPlaces = 0, lastZeroFrac = -1, scale = 0;
  bool inFraction = false, grouped = false, seenDigit = false, started = false;
  int pendingCommas = 0;
  std::string prefix, suffix;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char ch = section[i];
    std::string* literal = started ? &suffix : &prefix;
    if (ch == '0' || ch == '#') {
      started = true;
      if (inFraction) {
        if (ch == '0') lastZeroFrac = fracPlaces;
        ++fracPlaces;
      } else {
        // A comma's meaning is known only from what follows. Another integer placeholder makes it
        // grouping; a '.' or the end of the section makes it a division by 1000.
        if (pendingCommas > 0 && seenDigit) grouped = true;
        pendingCommas = 0;
        if (ch == '0' && firstZeroInt < 0) firstZeroInt = intPlaces;
        ++intPlaces;
        seenDigit = true;
      }
    } else if (ch == '.') {
      started = true;
      if (!inFraction) {
        inFraction = true;
        scale += pendingCommas;
        pendingCommas = 0;
      }
    } else if (ch == ',') {
      if (!inFraction && seenDigit) ++pendingCommas;
    } else if (ch == '\'' || ch == '"') {
      const std::size_t close = section.find(ch, i + 1);
      // An unclosed quote takes the rest of the section as literal text.
      const std::size_t stop = close == std::string_view::npos ? section.size() : close;
      literal->append(section.substr(i + 1, stop - i - 1));
      i = stop;
    } else if (ch == '\\') {
      if (i + 1 < section.size()) literal->push_back(section[++i]);
    } else {
      literal->push_back(ch);
    }
  }
  if (!inFraction) scale += pendingCommas;
  // Each scaling comma moves the point three places without touching the digits: 12345678 with
  // "0,," has point 8 - 6 = 2 and prints 12.
  d.point -= 3 * scale;
  const int minInt = firstZeroInt < 0 ? 0 : intPlaces - firstZeroInt;
  // Decimals up to the last '0' are kept even when zero: "0.0#" gives a minimum of 1 and a maximum
  // of 2.
  const int minDec = lastZeroFrac + 1;
  return Compose(std::move(d), minInt, minDec, fracPlaces, grouped, c, prefix, suffix);
}

std::string Format(Decimal d, std::string_view format, const NumberCulture& c, bool nonFinite,
                   double raw) {
  if (nonFinite) {
    if (std::isnan(raw)) return "NaN";
    return std::string(raw < 0 ? c.negativeSign : "") + "Infinity";
  }
  char letter = 0;
  int precision = -1;
  if (Standard(format, letter, precision)) {
    switch (letter) {
      case 'f':
        return Compose(std::move(d), 1, precision < 0 ? 2 : precision,
                       precision < 0 ? 2 : precision, false, c);
      case 'n':
        return Compose(std::move(d), 1, precision < 0 ? 2 : precision,
                       precision < 0 ? 2 : precision, true, c);
      case 'd':
        return Compose(std::move(d), precision < 1 ? 1 : precision, 0, 0, false, c);
      default:
        return General(std::move(d), c);
    }
  }
  if (format.empty()) return General(std::move(d), c);
  const auto sections = SplitSections(format);
  Decimal probe = d;
  std::string_view chosen = sections[0];
  bool dropSign = false;
  if (sections.size() > 1) {
    // The zero section applies when the value rounds to zero in the first section.
    if (d.negative && !sections[1].empty()) {
      chosen = sections[1];
      dropSign = true;
    }
    if (sections.size() > 2) {
      // Tried after the negative section so that it can override it: -0.04 in "0.0;(0.0);none"
      // prints as "0.0" in the first section, so "none" is chosen.
      Decimal zeroTest = d;
      zeroTest.negative = false;
      if (Custom(zeroTest, sections[0], InvariantCulture()).find_first_of("123456789") ==
          std::string::npos)
        chosen = sections[2], dropSign = true;
    }
  }
  if (dropSign) probe.negative = false;
  return Custom(std::move(probe), chosen, c);
}

}  // namespace

const NumberCulture& InvariantCulture() noexcept {
  return kInvariant;
}

// Tries full names before languages, so "es-MX" reaches the Spanish entry only after no exact
// match is found. "C.UTF-8" is cut to "C", matches nothing and gets the invariant culture. The
// reference returned points to constant static data and stays valid.
const NumberCulture& CultureFor(std::string_view name) noexcept {
  // "de_DE.UTF-8@euro" → "de_DE"; '_' and '-' are the same.
  const std::size_t cut = name.find_first_of(".@");
  if (cut != std::string_view::npos) name = name.substr(0, cut);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      char x = Lower(a[i]), y = Lower(b[i]);
      if (x == '_') x = '-';
      if (y == '_') y = '-';
      if (x != y) return false;
    }
    return true;
  };
  for (const auto& c : kCultures)
    if (same(name, c.name)) return c;
  const std::size_t dash = name.find_first_of("-_");
  const std::string_view language = name.substr(0, dash);
  if (language.size() >= 2)
    for (const auto& c : kCultures)
      if (SameName(language, c.name.substr(0, 2))) return c;
  return kInvariant;
}

std::string FormatNumber(double value, std::string_view format, const NumberCulture& culture) {
  return Format(FromFloating(value), format, culture, !std::isfinite(value), value);
}
std::string FormatNumber(double value, std::string_view format, std::string_view cultureName) {
  return FormatNumber(value, format, CultureFor(cultureName));
}
std::string FormatNumber(float value, std::string_view format, const NumberCulture& culture) {
  // The double conversion of value serves only the NaN and sign tests; the digits come from the
  // float itself.
  return Format(FromFloating(value), format, culture, !std::isfinite(value), value);
}
std::string FormatNumber(float value, std::string_view format, std::string_view cultureName) {
  return FormatNumber(value, format, CultureFor(cultureName));
}
std::string FormatInteger(long long value, std::string_view format, const NumberCulture& culture) {
  return Format(FromInteger(value), format, culture, false, 0.0);
}

int RoundToInt(float value) noexcept {
  if (std::isnan(value)) return 0;
  const double v = value;
  double r = std::floor(v);
  const double diff = v - r;
  // fmod keeps the sign of r, so an odd negative gives -1; comparing with zero covers both signs.
  // -2.5 has floor -3 and diff 0.5, and moves up to -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // The limits are tested before the cast because converting an out-of-range double to int is
  // undefined. Infinities end here too: their diff is NaN, which fails both comparisons above.
  if (r >= 2147483647.0) return INT_MAX;
  if (r <= -2147483648.0) return INT_MIN;
  return static_cast<int>(r);
}

}  // namespace gw
