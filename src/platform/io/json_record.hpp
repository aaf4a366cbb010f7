#pragma once

// Plain records as JSON text: ordered keys, four-space indentation, enums as integers.
// Parsing never throws and never crashes (size and depth are bounded); typed readers
// only overwrite a field when the key holds a value of the field's JSON type that
// fits it, so a fresh record keeps its defaults for missing or wrong keys.
//
//   Json j = Json::object();
//   WriteField(j, "Dineros", inv.Dineros);          // ints, floats, enums, strings
//   std::string text = DumpJson(j);
//   JsonParseResult r = ParseJson(text);
//   if (r.ok) ReadField(r.value, "Dineros", fresh.Dineros);

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gw {

// A JSON value whose object keys keep the order they were written in.
using Json = nlohmann::ordered_json;

// Texts longer than this are refused by ParseJson (a save record is a few kilobytes).
inline constexpr std::size_t kJsonMaxTextBytes = 32u * 1024u * 1024u;
// Arrays and objects nested deeper than this are refused by ParseJson.
inline constexpr int kJsonMaxDepth = 256;

struct JsonParseResult {
  Json value;         // the parsed value; null when !ok
  bool ok = false;    // the text was one well-formed JSON value
  std::string error;  // why it is not JSON (empty when ok)
  explicit operator bool() const noexcept { return ok; }
};

// Deepest nesting of arrays and objects in a JSON text, outside strings, without
// parsing it; stops counting once past limit. Lets a reader refuse deep texts before
// any recursive code sees them.
[[nodiscard]] int JsonNestingDepth(std::string_view text, int limit) noexcept;

// Parses one JSON value (surrounding white space allowed). Invalid, truncated,
// invalid-UTF-8, too large or too deeply nested text gives ok = false with a reason.
[[nodiscard]] JsonParseResult ParseJson(std::string_view text) noexcept;

// Indented text, four spaces per level, "key": value, as the record writer prints it.
// Invalid UTF-8 inside strings is written as U+FFFD instead of failing.
[[nodiscard]] std::string DumpJson(const Json& value, int indent = 4);

// A float as a JSON number printed with the float's shortest digits (0.1f → 0.1,
// not 0.10000000149011612). Non-finite values become 0, which JSON can hold.
[[nodiscard]] Json JsonFloat(float value) noexcept;

// The member key of an object, or null when obj is not an object or has no such key.
[[nodiscard]] const Json* FindMember(const Json& obj, std::string_view key) noexcept;

// ---- Reading one value. Each returns true and sets field only when value has the
// right JSON type and fits; otherwise field is left as it was.
// bool: only true / false (0 and 1 are numbers, not booleans).
bool ReadValue(const Json& value, bool& field) noexcept;
// Integers: a JSON integer, or a number with no fractional part (3.0, 1e3), that fits
// the field's range. 3.5 or 3000000000 for an int32 leave the field.
bool ReadValue(const Json& value, std::int32_t& field) noexcept;
bool ReadValue(const Json& value, std::int64_t& field) noexcept;
// float: any JSON number within the float range.
bool ReadValue(const Json& value, float& field) noexcept;
bool ReadValue(const Json& value, double& field) noexcept;
// string: only JSON strings.
bool ReadValue(const Json& value, std::string& field);

// Enums are integers that fit the enum's underlying type.
template <class E>
requires std::is_enum_v<E>
bool ReadValue(const Json& value, E& field) noexcept {
  std::int64_t v = 0;
  if (!ReadValue(value, v)) return false;
  using U = std::underlying_type_t<E>;
  if (v < static_cast<std::int64_t>(std::numeric_limits<U>::min()) ||
      static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<U>::max()))
    return false;
  field = static_cast<E>(static_cast<U>(v));
  return true;
}

// Arrays: a JSON array replaces the list whole (its length becomes the array's);
// an element of the wrong type reads as a fresh element (T{}). Not an array: kept.
template <class T>
bool ReadValue(const Json& value, std::vector<T>& field) {
  if (!value.is_array()) return false;
  std::vector<T> out;
  out.reserve(value.size());
  for (const Json& e : value) {
    T item{};
    ReadValue(e, item);
    out.push_back(std::move(item));
  }
  field = std::move(out);
  return true;
}
// std::vector<bool> has proxy elements: read them one by one.
bool ReadValue(const Json& value, std::vector<bool>& field);

// Fixed-size arrays: the JSON array's first N elements are read one by one (wrong
// ones keep their value); elements beyond the JSON array's length keep theirs.
template <class T, std::size_t N>
bool ReadValue(const Json& value, std::array<T, N>& field) {
  if (!value.is_array()) return false;
  for (std::size_t i = 0; i < N && i < value.size(); ++i) ReadValue(value[i], field[i]);
  return true;
}

// ---- Reading a member: ReadValue of obj[key] when obj is an object that holds key.
template <class T>
bool ReadField(const Json& obj, std::string_view key, T& field) {
  const Json* v = FindMember(obj, key);
  return v && ReadValue(*v, field);
}
// An integer or enum member kept only when within [minValue, maxValue].
template <class T>
requires(std::is_integral_v<T> ||
         std::is_enum_v<T>) bool ReadField(const Json& obj, std::string_view key, T& field,
                                           std::type_identity_t<T> minValue,
                                           std::type_identity_t<T> maxValue) {
  T v = field;
  if (!ReadField(obj, key, v) || v < minValue || maxValue < v) return false;
  field = v;
  return true;
}

// ---- Writing a member (appended in call order; an existing key is overwritten in place).
void WriteField(Json& obj, std::string_view key, bool value);
void WriteField(Json& obj, std::string_view key, std::int32_t value);
void WriteField(Json& obj, std::string_view key, std::int64_t value);
void WriteField(Json& obj, std::string_view key, float value);
void WriteField(Json& obj, std::string_view key, double value);
void WriteField(Json& obj, std::string_view key, std::string_view value);
inline void WriteField(Json& obj, std::string_view key, const char* value) {
  WriteField(obj, key, std::string_view(value));
}
inline void WriteField(Json& obj, std::string_view key, const std::string& value) {
  WriteField(obj, key, std::string_view(value));
}
// Any already built value (nested record, array).
void WriteField(Json& obj, std::string_view key, Json value);
template <class E>
requires std::is_enum_v<E>
void WriteField(Json& obj, std::string_view key, E value) {
  WriteField(obj, key, static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}
// One plain value as JSON: floats with their shortest digits, enums as integers.
[[nodiscard]] inline Json ToJson(bool v) {
  return Json(v);
}
[[nodiscard]] inline Json ToJson(std::int32_t v) {
  return Json(v);
}
[[nodiscard]] inline Json ToJson(std::int64_t v) {
  return Json(v);
}
[[nodiscard]] inline Json ToJson(float v) {
  return JsonFloat(v);
}
[[nodiscard]] inline Json ToJson(std::string_view v) {
  return Json(std::string(v));
}
template <class E>
requires std::is_enum_v<E>
[[nodiscard]] Json ToJson(E v) {
  return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(v)));
}
// A list of plain values as a JSON array.
template <class T>
void WriteField(Json& obj, std::string_view key, const std::vector<T>& values) {
  Json arr = Json::array();
  for (const auto& v : values) arr.push_back(ToJson(static_cast<T>(v)));
  WriteField(obj, key, std::move(arr));
}
template <class T, std::size_t N>
void WriteField(Json& obj, std::string_view key, const std::array<T, N>& values) {
  WriteField(obj, key, std::vector<T>(values.begin(), values.end()));
}

}  // namespace gw
