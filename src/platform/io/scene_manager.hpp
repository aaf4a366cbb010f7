#pragma once

// Scene loading, as the host and the start-up screens use it. The host registers one
// builder per scene index (index 0: consent and first loading, index 1: the city);
// loading a scene destroys every root object not marked dontDestroyOnLoad (with its
// children, running their OnDestroy) and then runs the scene's builder.
//
// Life of a background load (LoadSceneAsync): queued → loading (progress rises from
// 0 to 0.9 over loadFrames ends of frame) → ready (progress holds at 0.9 while
// allowSceneActivation is false) → activated at the end of a frame: old scene
// unloaded, builder run, progress 1 and isDone. Loads run one after another in the
// order asked. The unload and the build always happen in the end-of-frame phase,
// from a helper object that is itself kept across loads, never from inside another
// object's hook.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class World;
class SceneLoadDriver;

// One background scene load; keep the shared pointer to watch it.
class SceneLoadOperation {
 public:
  [[nodiscard]] int sceneIndex() const noexcept { return sceneIndex_; }
  // 0 to 0.9 while loading, 0.9 while waiting for activation, 1 once done.
  [[nodiscard]] float progress() const noexcept { return progress_; }
  // True once the new scene is active (its builder has run).
  [[nodiscard]] bool isDone() const noexcept { return done_; }
  // While false the load stops at 0.9 and the current scene stays.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int sceneIndex_ = 0;
  int framesLoaded_ = 0;
  float progress_ = 0.f;
  bool done_ = false;
};

class SceneManager {
 public:
  // Fills the scene with a scene's objects.
  using Builder = std::function<void(World&)>;

  explicit SceneManager(World& world) : world_(&world) {}
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The world's scene manager, made and registered as a service the first time.
  static SceneManager& Install(World& world);
  // The world's scene manager, or null when none is installed.
  [[nodiscard]] static SceneManager* Of(World& world) noexcept;

  // Sets (or replaces) the builder of a scene index.
  void RegisterScene(int index, Builder builder);
  [[nodiscard]] bool HasScene(int index) const noexcept { return builders_.count(index) != 0; }

  // Starts loading a scene in the background; null (with a log line) for an index
  // that has no builder.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
  // Unloads the current scene and builds index at once; false for an unknown index.
  // For the host, between frames: inside a frame use LoadSceneAsync.
  bool LoadScene(int index);

  // The index of the scene built last; −1 before the first load.
  [[nodiscard]] int activeSceneIndex() const noexcept { return activeIndex_; }
  // Game time since the active scene was built.
  [[nodiscard]] double timeSinceSceneLoad() const noexcept;
  // Ends of frame a background load takes to reach 0.9 (at least 1).
  int loadFrames = 3;
  // Loads asked for and not done yet, the one in progress first.
  [[nodiscard]] std::size_t pendingLoads() const noexcept { return queue_.size(); }

  // Called by the helper object at the end of every frame while loads are pending.
  void EndOfFrame();

 private:
  friend class SceneLoadDriver;
  void Activate(int index);
  void EnsureDriver();

  World* world_;
  std::map<int, Builder> builders_;
  std::vector<std::shared_ptr<SceneLoadOperation>> queue_;
  Ref<SceneLoadDriver> driver_;
  int activeIndex_ = -1;
  double loadedAt_ = 0;
};

// The kept helper object's behaviour: drives the pending loads at the end of frame.
class SceneLoadDriver final : public Behaviour {
 public:
  SceneManager* manager = nullptr;
  // Starts the end-of-frame loop unless it is running.
  void Run();
  void OnDestroy() override;

 private:
  Sequence Loop();
  SequenceHandle loop_;
};

}  // namespace gw
