#pragma once

// Numbers as the screens show them, with the device culture's separators.
//
// Formats (the subset of the .NET-style numeric formats the game uses):
//   custom   "#,##0" "#,###" "0.#0" "#.#0" "00" "##" "#0" "#.###": '0' always shows a
//            digit, '#' only a significant one, '.' the decimal separator, ',' between
//            digit placeholders groups thousands (a ',' right before the '.' or at the
//            end divides by 1000), text in quotes or after '\' and any other
//            character is copied: before the number when it stands before the first
//            digit placeholder, after it otherwise ("0 pts" → "7 pts"); "pos;neg;zero"
//            sections as in .NET. "#,###" and "##" show nothing for 0.
//   standard "F<n>" fixed n decimals (no grouping, "F" = "F2"), "N<n>" grouped with n
//            decimals ("N" = "N2"), "D<n>" integer padded to n digits, "" or "G" the
//            shortest digits that read back as the same value.
// Rounding: a formatted number rounds halves away from zero (2.5 with "F0" gives "3"),
// as the .NET runtime does when it prints; the decimal digits rounded are the
// shortest ones that read back as the value (so 1.005 with "F2" gives "1.01", as a
// player reading 1.005 expects). RoundToInt is the other rule, for game values that
// are "rounded": halves go to the even neighbour.
// No "-0": a negative number that rounds to zero digits prints without the sign.

#include <concepts>
#include <string>
#include <string_view>

namespace gw {

// The separators of one culture.
struct NumberCulture {
  std::string_view name;              // "en-US", ..., "" for the invariant culture
  std::string_view groupSeparator;    // between thousands groups
  std::string_view decimalSeparator;  // before the decimals
  std::string_view negativeSign;
};

// The culture of a name such as "de-DE", "de_DE.UTF-8" or "DE-de" (case-insensitive):
// an exact match among the ten cultures the game knows (en-US, es-ES, de-DE, fr-FR,
// ja-JP, ru-RU, pt-BR, it-IT, zh-CN, pl-PL); otherwise the culture of the name's
// language, as a .NET runtime falls back to the neutral parent culture ("es-MX" →
// Spanish rules, "pt-PT" → Portuguese (Brazil), "zh-TW" → Chinese); otherwise the
// invariant culture ("," groups, "." decimals).
[[nodiscard]] const NumberCulture& CultureFor(std::string_view cultureName) noexcept;
[[nodiscard]] const NumberCulture& InvariantCulture() noexcept;

// value printed in format with the culture's separators.
[[nodiscard]] std::string FormatNumber(double value, std::string_view format,
                                       const NumberCulture& culture);
[[nodiscard]] std::string FormatNumber(double value, std::string_view format,
                                       std::string_view cultureName);
// A float is printed from its own shortest digits (0.1f reads 0.1, not 0.100000001).
[[nodiscard]] std::string FormatNumber(float value, std::string_view format,
                                       const NumberCulture& culture);
[[nodiscard]] std::string FormatNumber(float value, std::string_view format,
                                       std::string_view cultureName);
// Integers are exact at any size.
[[nodiscard]] std::string FormatInteger(long long value, std::string_view format,
                                        const NumberCulture& culture);
template <std::integral I>
requires(!std::same_as<I, bool>) [[nodiscard]] std::string
    FormatNumber(I value, std::string_view format, const NumberCulture& culture) {
  return FormatInteger(static_cast<long long>(value), format, culture);
}
template <std::integral I>
requires(!std::same_as<I, bool>) [[nodiscard]] std::string
    FormatNumber(I value, std::string_view format, std::string_view cultureName) {
  return FormatInteger(static_cast<long long>(value), format, CultureFor(cultureName));
}

// Nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
// Values beyond the int range give INT_MIN / INT_MAX; NaN gives 0.
[[nodiscard]] int RoundToInt(float value) noexcept;

}  // namespace gw
