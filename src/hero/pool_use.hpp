#pragma once

// The hero's use of the object pool: pre-load, take and give back copies of a
// template held by a handle; a missing template or pool is skipped.

#include "hero/object_pool.hpp"
#include "platform/game_object.hpp"

namespace gw::pool {

inline void PreLoad(const Ref<GameObject>& prefab, int amount) {
  if (prefab) ObjectPool::PreLoad(*prefab, amount);
}
[[nodiscard]] inline GameObject* Get(const Ref<GameObject>& prefab) {
  return prefab ? ObjectPool::GetObject(*prefab) : nullptr;
}
inline void Return(const Ref<GameObject>& prefab, const Ref<GameObject>& copy) {
  if (prefab && copy) ObjectPool::RecicleObject(*prefab, *copy);
}

}  // namespace gw::pool
