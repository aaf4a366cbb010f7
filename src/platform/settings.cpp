/*
 * Keeps settings in one map from key to a variant, so a write replaces the key's old value along
 * with its kind. The getters look up the key, then test the kind held, and give the fallback if
 * either step fails.
 */
#include "platform/settings.hpp"

namespace gw {

std::string MemorySettings::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(fallback);
}

int MemorySettings::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Kinds are never converted: after SetFloat("a", 2), GetInt("a", 7) gives 7.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float MemorySettings::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

void MemorySettings::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value{std::string(value)});
}
void MemorySettings::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value{value});
}
void MemorySettings::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Value{value});
}
// True for a value of whichever kind, so a getter may still give its fallback for this key.
bool MemorySettings::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}
void MemorySettings::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

}  // namespace gw
