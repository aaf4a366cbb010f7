#include "platform/io/json_record.hpp"

#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>

namespace gw {

namespace {}  // namespace

// Deepest nesting of arrays and objects outside strings, stopping early past limit.
// The parser itself keeps its own stack, but printing and copying a value recurse, so
// depth is bounded before a value is ever built.
int JsonNestingDepth(std::string_view text, int limit) noexcept {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

JsonParseResult ParseJson(std::string_view text) noexcept {
  JsonParseResult result;
  try {
    if (text.size() > kJsonMaxTextBytes) {
      result.error = "not JSON: text of " + std::to_string(text.size()) + " bytes is too large";
      return result;
    }
    // The parser stops at a NUL byte as if the text ended there; JSON never holds one
    // unescaped, so such text is refused instead of read up to the NUL.
    if (text.find('\0') != std::string_view::npos) {
      result.error = "not JSON: text holds a NUL byte";
      return result;
    }
    if (JsonNestingDepth(text, kJsonMaxDepth) > kJsonMaxDepth) {
      result.error = "not JSON: nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
      return result;
    }
    result.value = Json::parse(text.begin(), text.end());
    result.ok = true;
  } catch (const std::exception& e) {
    result.value = nullptr;
    result.ok = false;
    try {
      result.error = std::string("not JSON: ") + e.what();
    } catch (...) {
      result.error.clear();
    }
  } catch (...) {
    result.value = nullptr;
    result.ok = false;
  }
  return result;
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json JsonFloat(float value) noexcept {
  if (!std::isfinite(value)) return Json(0.0);
  // The shortest decimal digits of the float, read back as a double, print as those
  // same digits.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc{}) return Json(static_cast<double>(value));
  double d = 0;
  auto [p, ec2] = std::from_chars(buf, end, d);
  if (ec2 != std::errc{} || p != end) return Json(static_cast<double>(value));
  return Json(d);
}

const Json* FindMember(const Json& obj, std::string_view key) noexcept {
  if (!obj.is_object()) return nullptr;
  // ordered_json keeps a vector of pairs: a linear scan without building a key string.
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (it.key() == key) return &it.value();
  return nullptr;
}

bool ReadValue(const Json& value, bool& field) noexcept {
  if (!value.is_boolean()) return false;
  field = value.get<bool>();
  return true;
}

namespace {

// The value as an integer in [lo, hi]: JSON integers, and numbers with no fraction.
bool IntegerIn(const Json& value, std::int64_t lo, std::int64_t hi, std::int64_t& out) noexcept {
  if (value.is_number_unsigned()) {
    const std::uint64_t u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (value.is_number_integer()) {
    const std::int64_t v = value.get<std::int64_t>();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    // 2^63 is the first double beyond int64; compare in double before converting.
    if (d < static_cast<double>(lo) || d >= 9223372036854775808.0) return false;
    const auto v = static_cast<std::int64_t>(d);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
  }
  return false;
}

}  // namespace

bool ReadValue(const Json& value, std::int32_t& field) noexcept {
  std::int64_t v = 0;
  if (!IntegerIn(value, std::numeric_limits<std::int32_t>::min(),
                 std::numeric_limits<std::int32_t>::max(), v))
    return false;
  field = static_cast<std::int32_t>(v);
  return true;
}

bool ReadValue(const Json& value, std::int64_t& field) noexcept {
  std::int64_t v = 0;
  if (!IntegerIn(value, std::numeric_limits<std::int64_t>::min(),
                 std::numeric_limits<std::int64_t>::max(), v))
    return false;
  field = v;
  return true;
}

bool ReadValue(const Json& value, double& field) noexcept {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  if (!std::isfinite(d)) return false;
  field = d;
  return true;
}

bool ReadValue(const Json& value, float& field) noexcept {
  double d = 0;
  if (!ReadValue(value, d)) return false;
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  field = static_cast<float>(d);
  return true;
}

bool ReadValue(const Json& value, std::string& field) {
  if (!value.is_string()) return false;
  field = value.get_ref<const std::string&>();
  return true;
}

bool ReadValue(const Json& value, std::vector<bool>& field) {
  if (!value.is_array()) return false;
  std::vector<bool> out(value.size(), false);
  for (std::size_t i = 0; i < value.size(); ++i) {
    bool b = false;
    ReadValue(value[i], b);
    out[i] = b;
  }
  field = std::move(out);
  return true;
}

namespace {
void Put(Json& obj, std::string_view key, Json value) {
  if (!obj.is_object()) obj = Json::object();
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (it.key() == key) {
      it.value() = std::move(value);
      return;
    }
  obj.emplace(std::string(key), std::move(value));
}
}  // namespace

void WriteField(Json& obj, std::string_view key, bool value) {
  Put(obj, key, Json(value));
}
void WriteField(Json& obj, std::string_view key, std::int32_t value) {
  Put(obj, key, Json(value));
}
void WriteField(Json& obj, std::string_view key, std::int64_t value) {
  Put(obj, key, Json(value));
}
void WriteField(Json& obj, std::string_view key, float value) {
  Put(obj, key, JsonFloat(value));
}
void WriteField(Json& obj, std::string_view key, double value) {
  Put(obj, key, Json(std::isfinite(value) ? value : 0.0));
}
void WriteField(Json& obj, std::string_view key, std::string_view value) {
  Put(obj, key, Json(std::string(value)));
}
void WriteField(Json& obj, std::string_view key, Json value) {
  Put(obj, key, std::move(value));
}

}  // namespace gw
