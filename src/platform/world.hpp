#pragma once

// One game world: the scene, the virtual clock, the seeded random generator, stored
// settings, input, the application facade, the local clock and the outside
// services. Tests build a fresh world per case; nothing outlives it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/sequence.hpp"
#include "platform/services.hpp"
#include "platform/settings.hpp"
#include "platform/time.hpp"

namespace gw {

struct WorldOptions {
  std::uint64_t seed = 1;
  // Stored settings; an in-memory store when null.
  std::unique_ptr<Settings> settings;
  // The local date and time; a ManualClock when null.
  std::unique_ptr<Clock> clock;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // One frame of realDelta seconds of real time, in this order:
  //  1. pending Starts;
  //  2. fixed steps: as many 0.02 s steps as the accumulated scaled time allows, each
  //     FixedUpdate → fixed steppers (the physics step, with its trigger and contact
  //     events) → sequences waiting for the physics step;
  //  3. input edges (presses and releases since the last frame);
  //  4. pending Starts of behaviours created since step 1;
  //  5. Update;
  //  6. sequences waiting a frame, game seconds, real seconds or a condition;
  //  7. delayed calls (Invoke) that are due;
  //  8. LateUpdate;
  //  9. sequences waiting for the end of the frame;
  // 10. deferred destroys.
  void Tick(float realDelta);
  // Ticks frames of 1/60 s (or frameDelta) until seconds of real time have passed.
  void RunFor(double seconds, float frameDelta = 1.f / 60.f);
  void RunFrames(int frames, float frameDelta = 1.f / 60.f);

  [[nodiscard]] Scene& scene() noexcept { return scene_; }
  [[nodiscard]] const Time& time() const noexcept { return time_; }
  // Sets the time scale (0 pauses game time); negative values are taken as 0.
  void SetTimeScale(float scale) noexcept {
    time_.timeScale = scale < 0.f ? 0.f : scale;
    ++timeScaleChanges_;
  }
  // How many times the time scale was set: lets a caller that paused the game tell
  // whether anything else set it since, even to the same value.
  [[nodiscard]] std::uint64_t timeScaleChanges() const noexcept { return timeScaleChanges_; }
  [[nodiscard]] Random& random() noexcept { return random_; }
  [[nodiscard]] Settings& settings() noexcept { return *settings_; }
  [[nodiscard]] Input& input() noexcept { return input_; }
  [[nodiscard]] App& app() noexcept { return app_; }
  [[nodiscard]] Clock& clock() noexcept { return *clock_; }
  // The ManualClock when the world uses one, else null.
  [[nodiscard]] ManualClock* manualClock() noexcept {
    return dynamic_cast<ManualClock*>(clock_.get());
  }
  [[nodiscard]] LogSink& log() noexcept { return log_; }
  [[nodiscard]] Services& services() noexcept { return services_; }
  [[nodiscard]] SequenceScheduler& sequences() noexcept { return sequences_; }

  // Engine modules that advance with the fixed step (physics) register here; each is
  // called with the step length after FixedUpdate, in registration order.
  void AddFixedStepper(std::function<void(float)> step) {
    fixedSteppers_.push_back(std::move(step));
  }

  // Application events, as the device sends them.
  void Quit();
  void SetFocus(bool hasFocus);
  void SetPaused(bool paused);

  // Delayed calls (used by Behaviour::Invoke and Scene::Destroy with a delay).
  struct DelayedCall {
    Ref<Object> owner;  // cancelled when it is destroyed; empty for world-owned calls
    const Object* ownerId = nullptr;
    std::string name;
    double due = 0;
    float repeat = -1;  // < 0: once
    bool realtime = false;
    std::function<void()> fn;
    bool cancelled = false;
  };
  void AddDelayedCall(DelayedCall call);
  void CancelDelayedCalls(const Object* owner, std::string_view name, bool allNames);
  [[nodiscard]] bool HasDelayedCall(const Object* owner, std::string_view name) const noexcept;

 private:
  void RunDelayedCalls();

  Time time_;
  double fixedAccumulator_ = 0;
  // The smoothed frame time as it stands, kept across paused frames.
  float smoothing_ = 0;
  std::uint64_t timeScaleChanges_ = 0;
  Random random_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Clock> clock_;
  Input input_;
  App app_;
  LogSink log_;
  Services services_;
  SequenceScheduler sequences_;
  std::vector<std::function<void(float)>> fixedSteppers_;
  std::vector<DelayedCall> delayed_;
  std::vector<DelayedCall> delayedAdded_;
  bool runningDelayed_ = false;
  // Declared last: destroyed first, so components' OnDestroy still sees the services.
  Scene scene_;
};

}  // namespace gw
