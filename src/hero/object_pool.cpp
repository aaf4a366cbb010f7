#include "hero/object_pool.hpp"

#include <algorithm>

#include "platform/scene.hpp"

namespace gw {

GameObject& ObjectPool::Register(const GameObject& original) {
  const int id = original.GetInstanceID();
  if (auto it = parents.find(id); it != parents.end() && it->second) return *it->second;
  // Unknown, or its parent went with an unloaded scene or an earlier world: start afresh
  // (copies of a lost parent went with it).
  GameObject& parent = original.scene().Create(original.name + " Pool");
  parents[id] = Ref<GameObject>(parent);
  pool[id].clear();
  return parent;
}

void ObjectPool::PreLoad(const GameObject& original, int amount) {
  Register(original);
  for (int i = 0; i < amount; ++i) CreateObject(original);
}

GameObject* ObjectPool::CreateObject(const GameObject& original) {
  GameObject& parent = Register(original);
  GameObject& copy = original.scene().Instantiate(original, &parent.transform());
  copy.SetActive(false);
  pool[original.GetInstanceID()].emplace_back(copy);
  return &copy;
}

GameObject* ObjectPool::GetParent(int id) {
  auto it = parents.find(id);
  return it == parents.end() ? nullptr : it->second.get();
}

GameObject* ObjectPool::GetObject(const GameObject& original) {
  Register(original);
  auto& queue = pool[original.GetInstanceID()];
  // Copies destroyed by someone else while they waited are dropped.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) CreateObject(original);
  GameObject* copy = queue.front().get();
  queue.pop_front();
  copy->SetActive(true);
  return copy;
}

void ObjectPool::RecicleObject(const GameObject& original, GameObject& copy) {
  GameObject& parent = Register(original);
  auto& queue = pool[original.GetInstanceID()];
  if (copy.transform().parent() != &parent.transform())
    copy.transform().SetParent(&parent.transform());
  copy.SetActive(false);
  // Already waiting: queueing it twice would hand one object to two users.
  bool waiting = std::any_of(queue.begin(), queue.end(),
                             [&copy](const Ref<GameObject>& r) { return r.get() == &copy; });
  if (!waiting) queue.emplace_back(copy);
}

void ObjectPool::Awake() {
  if (instance && instance != this) {
    scene().Destroy(*this);
    return;
  }
  instance = this;
}

void ObjectPool::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  pool.clear();
  parents.clear();
}

}  // namespace gw
