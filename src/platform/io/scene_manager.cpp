#include "platform/io/scene_manager.hpp"

#include <algorithm>
#include <string>

#include "platform/world.hpp"

namespace gw {

SceneManager::~SceneManager() {
  if (SceneLoadDriver* d = driver_.get()) d->manager = nullptr;
}

SceneManager& SceneManager::Install(World& world) {
  if (SceneManager* m = world.services().Get<SceneManager>()) return *m;
  return world.services().Set<SceneManager>(std::make_unique<SceneManager>(world));
}

SceneManager* SceneManager::Of(World& world) noexcept {
  return world.services().Get<SceneManager>();
}

void SceneManager::RegisterScene(int index, Builder builder) {
  builders_.insert_or_assign(index, std::move(builder));
}

double SceneManager::timeSinceSceneLoad() const noexcept {
  return world_->time().time - loadedAt_;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int index) {
  if (!HasScene(index)) {
    world_->log().Write("Scene with build index " + std::to_string(index) +
                        " couldn't be loaded because it has not been added to the build");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneIndex_ = index;
  queue_.push_back(op);
  EnsureDriver();
  return op;
}

bool SceneManager::LoadScene(int index) {
  if (!HasScene(index)) {
    world_->log().Write("Scene with build index " + std::to_string(index) +
                        " couldn't be loaded because it has not been added to the build");
    return false;
  }
  Activate(index);
  return true;
}

void SceneManager::EnsureDriver() {
  if (!driver_) {
    GameObject& host = world_->scene().Create("SceneLoader");
    host.dontDestroyOnLoad = true;
    auto& d = host.AddComponent<SceneLoadDriver>();
    d.manager = this;
    driver_ = &d;
  }
  driver_->Run();
}

void SceneManager::EndOfFrame() {
  if (queue_.empty()) return;
  std::shared_ptr<SceneLoadOperation> op = queue_.front();
  const int frames = std::max(1, loadFrames);
  if (op->framesLoaded_ < frames) {
    ++op->framesLoaded_;
    // In double, so that k of n steps reads as the nearest float (8 of 9 gives 0.8f).
    op->progress_ = static_cast<float>(0.9 * op->framesLoaded_ / frames);
    return;
  }
  if (!op->allowSceneActivation) return;  // held at 0.9
  queue_.erase(queue_.begin());
  Activate(op->sceneIndex_);
  op->progress_ = 1.f;
  op->done_ = true;
}

void SceneManager::Activate(int index) {
  Scene& scene = world_->scene();
  scene.UnloadWhere([](const GameObject& g) { return g.dontDestroyOnLoad; });
  const std::size_t kept = scene.objects().size();
  activeIndex_ = index;
  loadedAt_ = world_->time().time;
  // Copy: the builder may register scenes (and so replace itself) while it runs.
  Builder build = builders_[index];
  if (build) build(*world_);
  const auto& objects = scene.objects();
  for (std::size_t i = kept; i < objects.size(); ++i)
    if (objects[i]) objects[i]->sceneIndex = index;
}

void SceneLoadDriver::Run() {
  if (!IsRunning(loop_)) loop_ = StartSequence(Loop());
}

// Once per end of frame while loads are pending: the manager steps the first one, and
// activates it (unload and build) here, after every LateUpdate, where no other
// object's hook is running.
Sequence SceneLoadDriver::Loop() {
  while (manager && manager->pendingLoads() > 0) {
    co_await WaitForEndOfFrame{};
    if (!manager) co_return;
    manager->EndOfFrame();
  }
}

void SceneLoadDriver::OnDestroy() {
  if (manager) manager->driver_ = nullptr;
}

}  // namespace gw
