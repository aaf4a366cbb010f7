/*
 * Checks number formatting against tables of value, format and culture, then the lookup of culture
 * names and the rounding to int. FormatNumber takes its separators from the culture and its digits
 * from the format. It rounds halves away from zero, while RoundToInt sends them to the even
 * neighbour, so the two cannot replace each other.
 */
#include "platform/io/number_format.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace gw {
namespace {

// The UTF-8 bytes of a no-break space. As a separate literal it also ends the hex escape, which
// would otherwise take in the digits of the 234 that follows.
#define NBSP "\xC2\xA0"

TEST(NumberFormat, GroupedFormatsUseEachCulturesSeparators) {
  struct Case {
    const char* culture;
    const char* grouped;   // 1234567 in "#,##0"
    const char* decimals;  // 40 in "0.#0"
  };
  const Case cases[] = {
      {"en-US", "1,234,567", "40.00"}, {"es-ES", "1.234.567", "40,00"},
      {"de-DE", "1.234.567", "40,00"}, {"fr-FR", "1" NBSP "234" NBSP "567", "40,00"},
      {"ja-JP", "1,234,567", "40.00"}, {"ru-RU", "1" NBSP "234" NBSP "567", "40,00"},
      {"pt-BR", "1.234.567", "40,00"}, {"it-IT", "1.234.567", "40,00"},
      {"zh-CN", "1,234,567", "40.00"}, {"pl-PL", "1" NBSP "234" NBSP "567", "40,00"},
      {"", "1,234,567", "40.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture);
    EXPECT_EQ(FormatNumber(1234567, "#,##0", c.culture), c.grouped);
    EXPECT_EQ(FormatNumber(1234567, "#,###", c.culture), c.grouped);
    EXPECT_EQ(FormatNumber(1234567, "F0", c.culture), "1234567");
    // The last 0 in the format forces every decimal place before it, so 40 shows both decimals.
    EXPECT_EQ(FormatNumber(0.4f * 100.f, "0.#0", c.culture), c.decimals);
  }
}

TEST(NumberFormat, ValueFormatTable) {
  struct Case {
    double value;
    const char* format;
    const char* expected;
  };
  // Rounding works on the shortest decimal digits, not on the binary value: 1.005 is stored
  // slightly below that, yet F2 gives 1.01. A value that rounds to zero loses its sign, so -0.4
  // gives 0. A comma after the last digit place divides by 1000, so 12345 gives 12. A second
  // section serves negative values and drops the minus sign, and a third serves zero.
  const Case cases[] = {
      // Thousands grouping: "#,##0" shows 0, "#,###" shows nothing for 0.
      {0, "#,##0", "0"},
      {0, "#,###", ""},
      {999, "#,###", "999"},
      {1000, "#,###", "1,000"},
      {-1234, "#,##0", "-1,234"},
      {-0.3, "#,###", ""},
      {2147483647, "#,##0", "2,147,483,647"},
      {1e20, "#,##0", "100,000,000,000,000,000,000"},
      {1234.5, "#,##0", "1,235"},
      // "F0": no decimals, no grouping; halves away from zero.
      {1234.4, "F0", "1234"},
      {12.5, "F0", "13"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {-0.4, "F0", "0"},
      {0, "F0", "0"},
      {1.005, "F2", "1.01"},
      {3, "F2", "3.00"},
      {3, "F", "3.00"},
      {1234.5678, "N2", "1,234.57"},
      {1234.5, "N0", "1,235"},
      // Decimals of the loading screens.
      {40, "0.#0", "40.00"},
      {0, "0.#0", "0.00"},
      {12.3, "0.#0", "12.30"},
      {79.1666666, "#.#0", "79.17"},
      {50, "#.#0", "50.00"},
      {100, "#.#0", "100.00"},
      {0.5, "#.#0", ".50"},
      {99.999, "#.#0", "100.00"},
      // Minutes and seconds of the mission timer.
      {5, "00", "05"},
      {0, "00", "00"},
      {125, "00", "125"},
      {2, "##", "2"},
      {0, "##", ""},
      // Whole numbers without grouping.
      {1234, "#.###", "1234"},
      {0, "#.###", ""},
      {1.5, "#.###", "1.5"},
      {0, "#0", "0"},
      {17, "#0", "17"},
      // Rarer parts of the custom syntax.
      {12345, "0,", "12"},
      {-5, "0;(0)", "(5)"},
      {0, "0;(0);zero", "zero"},
      {5, "'x'0", "x5"},
      {7, "0 pts", "7 pts"},
      // Default format: the shortest digits.
      {0.25, "", "0.25"},
      {0.25, "G", "0.25"},
      {1e-5, "", "1E-05"},
      {1e15, "", "1E+15"},
      {123456, "", "123456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
    EXPECT_EQ(FormatNumber(c.value, c.format, "en-US"), c.expected);
  }
}

TEST(NumberFormat, FloatsUseTheirOwnShortestDigitsAndIntegersAreExact) {
  EXPECT_EQ(FormatNumber(0.1f, "", "en-US"), "0.1");
  EXPECT_EQ(FormatNumber(0.1f, "", "de-DE"), "0,1");
  // 1000500000 as the counter divides it: 1000.5 rounds away from zero.
  EXPECT_EQ(FormatNumber(1000.5f, "#,##0", "en-US"), "1,001");
  // The nearest float is slightly below 2.675, but its shortest digits are 2.675, so it rounds up.
  EXPECT_EQ(FormatNumber(2.675f, "F2", "en-US"), "2.68");
  EXPECT_EQ(FormatNumber(INT_MIN, "#,##0", "en-US"), "-2,147,483,648");
  // All 19 digits must come from the integer itself; the shortest digits of a double would stop at
  // 9.223372036854776E+18.
  EXPECT_EQ(FormatNumber(LLONG_MIN, "#,##0", "de-DE"), "-9.223.372.036.854.775.808");
  EXPECT_EQ(FormatNumber(std::int64_t{1} << 62, "F0", "en-US"), "4611686018427387904");
  EXPECT_EQ(FormatNumber(std::nan(""), "#,##0", "en-US"), "NaN");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "F0", "en-US"), "-Infinity");
}

TEST(NumberFormat, CultureNamesFallBackToTheirLanguageThenInvariant) {
  struct Case {
    const char* name;
    const char* culture;
  };
  // Case is ignored, an underscore counts as a hyphen, and anything from a dot or @ is dropped. An
  // unknown region falls back to the culture listed for its language, and an unknown language to
  // the invariant culture with the empty name.
  const Case cases[] = {
      {"en-US", "en-US"},
      {"EN-us", "en-US"},
      {"de_DE.UTF-8", "de-DE"},
      {"fr_FR@euro", "fr-FR"},
      {"es-MX", "es-ES"},
      {"pt-PT", "pt-BR"},
      {"zh-TW", "zh-CN"},
      {"en-GB", "en-US"},
      {"fr", "fr-FR"},
      {"pl", "pl-PL"},
      {"xx-YY", ""},
      {"", ""},
      {"C", ""},
      {"POSIX", ""},
      {"e", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CultureFor(c.name).name, c.culture);
  }
  EXPECT_EQ(FormatNumber(1234, "#,##0", "es-MX"), "1.234");
}

TEST(NumberFormat, RoundToIntSendsHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    int expected;
  };
  // Values beyond the int range are clamped to its ends. 0.49999997f is here because adding 0.5 to
  // it in float gives 1, so rounding that way would return 1 instead of 0. 2147483520 is the
  // largest float below 2^31 and must not be clamped.
  const Case cases[] = {
      {2.5f, 2},        {3.5f, 4},
      {-2.5f, -2},      {-3.5f, -4},
      {0.5f, 0},        {1.5f, 2},
      {2.4f, 2},        {2.6f, 3},
      {-0.4f, 0},       {-2.6f, -3},
      {1e10f, INT_MAX}, {-1e10f, INT_MIN},
      {0.49999997f, 0}, {2147483520.f, 2147483520},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToInt(c.value), c.expected);
  }
  EXPECT_EQ(RoundToInt(std::nanf("")), 0);
  EXPECT_EQ(RoundToInt(std::numeric_limits<float>::infinity()), INT_MAX);
}

}  // namespace
}  // namespace gw
