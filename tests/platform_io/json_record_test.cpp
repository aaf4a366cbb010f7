/*
 * Checks how records are written to JSON text and read back. Write and Read are sample mappings
 * built on WriteField and ReadField, and the first tests send a whole record through them,
 * DumpJson and ParseJson. The later tests call the field functions directly. The rule they share
 * is that a failed read returns false and leaves the caller's field as it was, so defaults set
 * beforehand survive missing, mistyped or out-of-range data.
 */
#include "platform/io/json_record.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gw {
namespace {

enum class Kind : std::int32_t { none = 0, cop = 1, car = 3 };
// An unsigned 8-bit enum, so that -1 and 300 are integers that do not fit its underlying type.
enum class Small : std::uint8_t { a = 0, b = 1 };

// A record shaped like the save record: counters, nested record, lists, a float, an enum.
struct Skin {
  bool unlocked = false;
  int tier = 0;
};
struct Record {
  int Dineros = 0;
  std::int64_t lastTime = 0;
  float cooldown = 0.f;
  bool reviewed = false;
  Kind kind = Kind::none;
  std::string name;
  std::vector<Skin> skins;
  std::vector<bool> carPurchased;
  std::array<int, 3> equiped{};
};

// The order of the calls sets the order of keys in the text, so moving a line here changes the
// expected dump below.
Json Write(const Record& r) {
  Json j = Json::object();
  WriteField(j, "Dineros", r.Dineros);
  WriteField(j, "lastTime", r.lastTime);
  WriteField(j, "cooldown", r.cooldown);
  WriteField(j, "reviewed", r.reviewed);
  WriteField(j, "kind", r.kind);
  WriteField(j, "name", r.name);
  Json skins = Json::array();
  for (const Skin& s : r.skins) {
    Json e = Json::object();
    WriteField(e, "unlocked", s.unlocked);
    WriteField(e, "tier", s.tier);
    skins.push_back(std::move(e));
  }
  WriteField(j, "skins", std::move(skins));
  WriteField(j, "carPurchased", r.carPurchased);
  WriteField(j, "equiped", r.equiped);
  return j;
}

// The results of ReadField are dropped on purpose: a field that cannot be read keeps the default
// from Record.
Record Read(const Json& j) {
  Record r;
  ReadField(j, "Dineros", r.Dineros);
  ReadField(j, "lastTime", r.lastTime);
  ReadField(j, "cooldown", r.cooldown);
  ReadField(j, "reviewed", r.reviewed);
  ReadField(j, "kind", r.kind);
  ReadField(j, "name", r.name);
  // A missing key gives a null pointer and a value of another type fails is_array, so in both
  // cases the list stays empty.
  if (const Json* skins = FindMember(j, "skins"); skins && skins->is_array()) {
    for (const Json& e : *skins) {
      // Each element starts from a default Skin and is added even if its fields cannot be read, so
      // later skins keep their index.
      Skin s;
      ReadField(e, "unlocked", s.unlocked);
      ReadField(e, "tier", s.tier);
      r.skins.push_back(s);
    }
  }
  ReadField(j, "carPurchased", r.carPurchased);
  ReadField(j, "equiped", r.equiped);
  return r;
}

TEST(JsonRecord, WritesKeysInOrderIndentedByFourSpacesWithEnumsAsIntegers) {
  Record r;
  r.Dineros = 300;
  // As a double this float is about 0.100000001490116, so the expected 0.1 shows that the digits
  // are chosen for float precision.
  r.cooldown = 0.1f;
  r.kind = Kind::car;
  r.skins = {Skin{true, 2}};
  r.carPurchased = {true, false};
  const std::string expected = R"({
    "Dineros": 300,
    "lastTime": 0,
    "cooldown": 0.1,
    "reviewed": false,
    "kind": 3,
    "name": "",
    "skins": [
        {
            "unlocked": true,
            "tier": 2
        }
    ],
    "carPurchased": [
        true,
        false
    ],
    "equiped": [
        0,
        0,
        0
    ]
})";
  EXPECT_EQ(DumpJson(Write(r)), expected);
  // Empty lists are written as [] and a zero float keeps its decimal point.
  Record empty;
  const std::string text = DumpJson(Write(empty));
  EXPECT_NE(text.find("\"skins\": [],"), std::string::npos) << text;
  EXPECT_NE(text.find("\"cooldown\": 0.0,"), std::string::npos) << text;
}

TEST(JsonRecord, RoundTripsThroughTextIntoAFreshRecord) {
  Record r;
  // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
  r.Dineros = -2147483647 - 1;
  // Far beyond the 32-bit range, so it must be written and read as a 64-bit integer.
  r.lastTime = 638400000000000000;
  r.cooldown = 12.75f;
  r.reviewed = true;
  r.kind = Kind::cop;
  // Mixes two-byte UTF-8 characters with a quote, a backslash and a newline, which JSON text has
  // to escape.
  r.name = "Grallwick \xC3\xA9t\xC3\xA9 \"quoted\" \\ \n";
  r.skins = {Skin{true, 5}, Skin{false, 0}};
  r.carPurchased = {false, true, true};
  r.equiped = {14, 0, 19};
  const JsonParseResult parsed = ParseJson(DumpJson(Write(r)));
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const Record back = Read(parsed.value);
  EXPECT_EQ(back.Dineros, r.Dineros);
  EXPECT_EQ(back.lastTime, r.lastTime);
  EXPECT_EQ(back.cooldown, r.cooldown);
  EXPECT_EQ(back.reviewed, r.reviewed);
  EXPECT_EQ(back.kind, r.kind);
  EXPECT_EQ(back.name, r.name);
  // Stops the test here if the size is wrong, since the next lines index the list.
  ASSERT_EQ(back.skins.size(), 2u);
  EXPECT_TRUE(back.skins[0].unlocked);
  EXPECT_EQ(back.skins[0].tier, 5);
  EXPECT_EQ(back.carPurchased, r.carPurchased);
  EXPECT_EQ(back.equiped, r.equiped);
}

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  const JsonParseResult parsed = ParseJson(R"({"Dineros": 50, "somethingNew": [1, 2], "x": {}})");
  ASSERT_TRUE(parsed.ok);
  Record fresh;
  // These values differ from the defaults in Record, so a reader that reset missing fields would
  // be noticed.
  fresh.cooldown = 3.5f;
  fresh.name = "scene value";
  Record r = fresh;
  ReadField(parsed.value, "Dineros", r.Dineros);
  ReadField(parsed.value, "cooldown", r.cooldown);
  ReadField(parsed.value, "name", r.name);
  EXPECT_EQ(r.Dineros, 50);
  EXPECT_EQ(r.cooldown, 3.5f);
  EXPECT_EQ(r.name, "scene value");
  // Reading members of something that is not an object keeps every field.
  int v = 7;
  EXPECT_FALSE(ReadField(Json::array({1, 2}), "Dineros", v));
  EXPECT_FALSE(ReadField(Json(5), "Dineros", v));
  EXPECT_EQ(v, 7);
}

TEST(JsonRecord, ReadersKeepTheFieldForWrongTypesAndOutOfRangeValues) {
  struct Case {
    const char* json;
    bool int32Read;
    std::int32_t int32Value;
    bool int64Read;
    bool floatRead;
    bool boolRead;
    bool stringRead;
  };
  // A number is read as an integer when its value is whole and in range, however it is spelled:
  // 3.0 gives 3 and 1e3 gives 1000, but 3.5 is refused. 2147483648 is one too large for 32 bits
  // and still fits 64. 18446744073709551615 and 1e19 are too large for a signed 64-bit integer but
  // can be read as a float, while 1e39 is above the float maximum of about 3.4e38. Strings are not
  // converted, so "5" in quotes is no number.
  const Case cases[] = {
      {"5", true, 5, true, true, false, false},
      {"-2147483648", true, INT32_MIN, true, true, false, false},
      {"2147483647", true, INT32_MAX, true, true, false, false},
      {"2147483648", false, 0, true, true, false, false},
      {"-2147483649", false, 0, true, true, false, false},
      {"3.0", true, 3, true, true, false, false},
      {"1e3", true, 1000, true, true, false, false},
      {"3.5", false, 0, false, true, false, false},
      {"9223372036854775807", false, 0, true, true, false, false},
      {"18446744073709551615", false, 0, false, true, false, false},
      {"1e19", false, 0, false, true, false, false},
      {"1e39", false, 0, false, false, false, false},
      {"true", false, 0, false, false, true, false},
      {"\"5\"", false, 0, false, false, false, true},
      {"null", false, 0, false, false, false, false},
      {"[1]", false, 0, false, false, false, false},
      {"{\"a\": 1}", false, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const JsonParseResult p = ParseJson(std::string("{\"k\": ") + c.json + "}");
    ASSERT_TRUE(p.ok) << p.error;
    // The -77 marks an untouched field, as no row holds that value.
    std::int32_t i32 = -77;
    EXPECT_EQ(ReadField(p.value, "k", i32), c.int32Read);
    EXPECT_EQ(i32, c.int32Read ? c.int32Value : -77);
    std::int64_t i64 = -77;
    EXPECT_EQ(ReadField(p.value, "k", i64), c.int64Read);
    if (!c.int64Read) {
      EXPECT_EQ(i64, -77);
    }
    float f = -77.f;
    EXPECT_EQ(ReadField(p.value, "k", f), c.floatRead);
    if (!c.floatRead) {
      EXPECT_EQ(f, -77.f);
    }
    bool b = false;
    EXPECT_EQ(ReadField(p.value, "k", b), c.boolRead);
    // The one row that reads as a bool holds true and b starts as false, so the flag is also the
    // expected value.
    EXPECT_EQ(b, c.boolRead);
    std::string s = "keep";
    EXPECT_EQ(ReadField(p.value, "k", s), c.stringRead);
    EXPECT_EQ(s, c.stringRead ? "5" : "keep");
  }
  // The table checks only that 64-bit reads succeed. This checks the value, which a detour through
  // double would round up to 2^63.
  const JsonParseResult big = ParseJson(R"({"k": 9223372036854775807})");
  std::int64_t i64 = 0;
  ASSERT_TRUE(ReadField(big.value, "k", i64));
  EXPECT_EQ(i64, INT64_MAX);
}

TEST(JsonRecord, EnumsReadIntegersThatFitAndOptionalBounds) {
  const JsonParseResult p = ParseJson(R"({"k": 3, "neg": -1, "wide": 300, "one": 1, "f": 1.5})");
  ASSERT_TRUE(p.ok);
  Kind k = Kind::none;
  EXPECT_TRUE(ReadField(p.value, "k", k));
  EXPECT_EQ(k, Kind::car);
  // Cut down to 8 bits, 300 would become 44 and -1 would become 255, so the range has to be
  // checked before the conversion.
  Small s = Small::b;
  EXPECT_FALSE(ReadField(p.value, "neg", s));
  EXPECT_FALSE(ReadField(p.value, "wide", s));
  EXPECT_FALSE(ReadField(p.value, "f", s));
  EXPECT_EQ(s, Small::b);
  EXPECT_TRUE(ReadField(p.value, "one", s));
  EXPECT_EQ(s, Small::b);
  // With bounds: 3 is outside [0, 1] and keeps the field.
  Kind bounded = Kind::cop;
  EXPECT_FALSE(ReadField(p.value, "k", bounded, Kind::none, Kind::cop));
  EXPECT_EQ(bounded, Kind::cop);
  int tier = 2;
  // The bounds apply to plain integers too: 300 is outside 0 to 5 and leaves tier at 2, then 3 is
  // inside and is stored.
  EXPECT_FALSE(ReadField(p.value, "wide", tier, 0, 5));
  EXPECT_TRUE(ReadField(p.value, "k", tier, 0, 5));
  EXPECT_EQ(tier, 3);
  // The starting value is itself outside the bounds and stays, because only the value read is
  // checked.
  std::int64_t stamp = -1;
  EXPECT_FALSE(ReadField(p.value, "wide", stamp, 0, 100));
  EXPECT_EQ(stamp, -1);
}

TEST(JsonRecord, ArraysReplaceListsAndWrongElementsReadAsFresh) {
  const JsonParseResult p =
      ParseJson(R"({"b": [true, 1, false, true], "i": [1, "x", 2.5, 4], "no": 5, "a3": [7, 8]})");
  ASSERT_TRUE(p.ok);
  std::vector<bool> b = {false};
  EXPECT_TRUE(ReadField(p.value, "b", b));
  // The 1 is not a bool, so it becomes false, and the elements after it keep their positions.
  EXPECT_EQ(b, (std::vector<bool>{true, false, false, true}));
  std::vector<int> i = {9, 9, 9, 9, 9, 9};
  EXPECT_TRUE(ReadField(p.value, "i", i));
  // The six old entries are replaced, not overwritten one by one, so the result has four. "x" and
  // 2.5 are no integers and become 0 rather than the 9 that stood there.
  EXPECT_EQ(i, (std::vector<int>{1, 0, 0, 4}));
  std::vector<int> kept = {1, 2};
  EXPECT_FALSE(ReadField(p.value, "no", kept));
  EXPECT_EQ(kept, (std::vector<int>{1, 2}));
  std::array<int, 3> fixed = {5, 5, 5};
  EXPECT_TRUE(ReadField(p.value, "a3", fixed));
  // An array of fixed size keeps the elements the text does not reach: two values are read and the
  // third stays 5.
  EXPECT_EQ(fixed, (std::array<int, 3>{7, 8, 5}));
}

TEST(JsonRecord, ParseReportsTextThatIsNotJsonWithoutThrowing) {
  const std::string deep(100000, '[');
  // The brackets are balanced, so the depth of one past the limit is the only reason to refuse
  // this text.
  std::string nestedTooDeep =
      std::string(kJsonMaxDepth + 1, '[') + std::string(kJsonMaxDepth + 1, ']');
  // Besides broken syntax, this covers text after the value, invalid or cut-off UTF-8 and half of
  // a surrogate pair given as an escape.
  const char* bad[] = {"",
                       "   ",
                       "{",
                       "{\"a\": 1,}",
                       "nul",
                       "{\"a\": 1} trailing",
                       "{\"a\": \"\xFF\xFE\"}",
                       "{\"a\": \"\xC3\"}",
                       "\"\\ud800\"",
                       "{'a': 1}",
                       "[1, 2",
                       "NaN"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    const JsonParseResult r = ParseJson(text);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.value.is_null());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix of
    // the message.
    EXPECT_EQ(r.error.rfind("not JSON", 0), 0u) << r.error;
  }
  EXPECT_FALSE(ParseJson(deep).ok);
  EXPECT_FALSE(ParseJson(nestedTooDeep).ok);
  // Text with an embedded NUL byte is not one JSON value either.
  EXPECT_FALSE(ParseJson(std::string_view("{}\0{}", 5)).ok);
  // A depth of exactly kJsonMaxDepth is still accepted.
  const std::string nestedOk = std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']');
  const JsonParseResult ok = ParseJson(nestedOk);
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_FALSE(DumpJson(ok.value).empty());
  // Huge text is refused before any parsing; a large valid text just below is read.
  EXPECT_FALSE(ParseJson(std::string(kJsonMaxTextBytes + 1, ' ')).ok);
  // 4u << 20 is 4194304, so the string holds 4 MiB of text at a nesting depth of one.
  std::string large = "[\"" + std::string(4u << 20, 'x') + "\"]";
  EXPECT_TRUE(ParseJson(large).ok);
  // Brackets inside strings do not count as nesting.
  EXPECT_TRUE(ParseJson("{\"a\": \"" + deep + "\"}").ok);
}

TEST(JsonRecord, DumpReplacesInvalidUtf8AndFloatsUseShortestDigits) {
  Json j = Json::object();
  WriteField(j, "s", std::string("ok\xFF"));
  const std::string text = DumpJson(j);
  // The three bytes are U+FFFD, the replacement character, which takes the place of the invalid
  // byte and keeps the dump readable by ParseJson.
  EXPECT_NE(text.find("ok\xEF\xBF\xBD"), std::string::npos);
  EXPECT_TRUE(ParseJson(text).ok);
  // Each text has just enough digits to give the same float again. One third needs eight, and 100
  // gets a decimal point so that it still looks like a float.
  const std::pair<float, const char*> floats[] = {{0.1f, "0.1"},
                                                  {1.f / 3.f, "0.33333334"},
                                                  {100.f, "100.0"},
                                                  {-2.5f, "-2.5"},
                                                  {3e-8f, "3e-08"}};
  for (const auto& [f, digits] : floats) {
    SCOPED_TRACE(digits);
    EXPECT_EQ(JsonFloat(f).dump(), digits);
    float back = 0;
    ASSERT_TRUE(ReadValue(JsonFloat(f), back));
    EXPECT_EQ(back, f);
  }
  // JSON has no way to write infinity, so zero is written instead.
  EXPECT_EQ(JsonFloat(std::numeric_limits<float>::infinity()).dump(), "0.0");
  // Writing a key twice overwrites it in place, keeping its position.
  Json o = Json::object();
  WriteField(o, "a", 1);
  WriteField(o, "b", 2);
  WriteField(o, "a", 3);
  WriteField(o, "f", std::vector<float>{0.1f, 2.f});
  WriteField(o, "e", std::vector<Kind>{Kind::car, Kind::cop});
  WriteField(o, "s", std::vector<std::string>{"x"});
  // A dump without an indent gives one line. The lists follow the rules for single values: short
  // digits for floats and integers for enums.
  EXPECT_EQ(o.dump(), R"({"a":3,"b":2,"f":[0.1,2.0],"e":[3,1],"s":["x"]})");
}

}  // namespace
}  // namespace gw
