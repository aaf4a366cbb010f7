#pragma once

// A component with lifecycle hooks, timed sequences and delayed calls.
//
// Lifecycle (each hook only when the class overrides it):
//   Awake        once, when the object is first active in the hierarchy
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before the component's first FixedUpdate or Update
//   FixedUpdate  every physics step (0.02 s of game time)
//   Update       every frame
//   LateUpdate   every frame, after all Updates and sequences
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, when the object or component is destroyed (after OnDisable)
// The frame order of all of them is written once, above World::Tick.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/sequence.hpp"

namespace gw {

struct Collision;
class Collider2D;

class Behaviour : public Component {
 public:
  Behaviour() noexcept { isBehaviour_ = true; }
  // A copy keeps the enabled flag and nothing of the running state.
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {
    isBehaviour_ = true;
  }
  ~Behaviour() override;

  virtual void Awake() { hookMask_ &= ~kHookAwake; }
  virtual void OnEnable() { hookMask_ &= ~kHookOnEnable; }
  virtual void Start() { hookMask_ &= ~kHookStart; }
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() { hookMask_ &= ~kHookOnDisable; }
  virtual void OnDestroy() {}
  // Trigger events: other is the collider that entered, stays in or left one of this
  // object's trigger volumes (or the trigger this object's collider touched).
  virtual void OnTriggerEnter(Collider& other) {
    (void)other;
    hookMask_ &= ~kHookTriggerEnter;
  }
  virtual void OnTriggerStay(Collider& other) {
    (void)other;
    hookMask_ &= ~kHookTriggerStay;
  }
  virtual void OnTriggerExit(Collider& other) {
    (void)other;
    hookMask_ &= ~kHookTriggerExit;
  }
  // 2D trigger areas (physics_2d.hpp): other began or stopped overlapping one of this
  // object's 2D shapes.
  virtual void OnTriggerEnter2D(Collider2D& other) {
    (void)other;
    hookMask_ &= ~kHookTriggerEnter2D;
  }
  virtual void OnTriggerExit2D(Collider2D& other) {
    (void)other;
    hookMask_ &= ~kHookTriggerExit2D;
  }
  // A solid contact began.
  virtual void OnCollisionEnter(const Collision& collision) {
    (void)collision;
    hookMask_ &= ~kHookCollisionEnter;
  }
  // Application events, sent to every active behaviour.
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }

  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  void SetEnabled(bool value);
  [[nodiscard]] bool isActiveAndEnabled() const noexcept;

  // Starts a sequence owned by this component and runs it to its first wait. Refused
  // (with a log line) while the object is inactive.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();
  [[nodiscard]] bool IsRunning(SequenceHandle handle) const noexcept;

  // Delayed calls, kept by name: fn runs after delay seconds of game time (or real
  // time with realtime), once or every repeatRate seconds.
  void Invoke(std::string_view name, float delay, std::function<void()> fn, bool realtime = false);
  void InvokeRepeating(std::string_view name, float delay, float repeatRate,
                       std::function<void()> fn, bool realtime = false);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  [[nodiscard]] bool IsInvoking(std::string_view name) const noexcept;

  // Hook bits: which hooks this class overrides (cleared by the base versions when
  // first called, so the world stops calling them).
  enum : std::uint32_t {
    kHookAwake = 1u << 0,
    kHookOnEnable = 1u << 1,
    kHookStart = 1u << 2,
    kHookFixedUpdate = 1u << 3,
    kHookUpdate = 1u << 4,
    kHookLateUpdate = 1u << 5,
    kHookOnDisable = 1u << 6,
    kHookTriggerEnter = 1u << 7,
    kHookTriggerStay = 1u << 8,
    kHookTriggerExit = 1u << 9,
    kHookCollisionEnter = 1u << 10,
    kHookTriggerEnter2D = 1u << 11,
    kHookTriggerExit2D = 1u << 12,
    kHookAll = 0x1FFFu,
  };
  // Whether the hook may be overridden: false once the base version has run, so event
  // senders skip this behaviour for it from then on.
  [[nodiscard]] bool Hears(std::uint32_t hook) const noexcept { return (hookMask_ & hook) != 0; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class World;
  friend class SequenceScheduler;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledState_ = false;  // OnEnable delivered and OnDisable not yet
  std::uint32_t hookMask_ = kHookAll;
  int listSlot_[3] = {-1, -1, -1};  // index in the fixed / update / late lists
  std::vector<SequenceHandle> sequences_;
};

// The component as a behaviour, or null: a flag test, no dynamic_cast (event senders
// walk every component of an object for each event).
inline Behaviour* AsBehaviour(Component& c) noexcept {
  return c.isBehaviour() ? static_cast<Behaviour*>(&c) : nullptr;
}

}  // namespace gw
