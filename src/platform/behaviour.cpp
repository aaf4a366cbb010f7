/*
 * The base versions of the per-frame hooks unsubscribe: the first call clears the hook's bit and
 * takes the behaviour off the scene's list, so classes that don't override them stop costing
 * anything. Sequences and delayed calls are handed to the world with this behaviour as their
 * owner, which needs an attached object; IsRunning and IsInvoking test for one and answer false
 * without it.
 */
#include "platform/behaviour.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

Behaviour::~Behaviour() = default;

// An override must not call this base version, or it takes itself off the list. The indices 0, 1
// and 2 here and below follow the order of listSlot_.
void Behaviour::FixedUpdate() {
  hookMask_ &= ~kHookFixedUpdate;
  scene().RemoveFromList(*this, 0);
}
void Behaviour::Update() {
  hookMask_ &= ~kHookUpdate;
  scene().RemoveFromList(*this, 1);
}
void Behaviour::LateUpdate() {
  hookMask_ &= ~kHookLateUpdate;
  scene().RemoveFromList(*this, 2);
}

bool Behaviour::isActiveAndEnabled() const noexcept {
  return enabled_ && gameObject().activeInHierarchy() && !gameObject().destroyPending();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before Awake or under an inactive parent only the flag changes; Attach and PropagateActivate
  // read it later.
  if (!gameObject().activeInHierarchy() || !awoken_) return;
  // enabledState_ keeps OnEnable and OnDisable paired when a hook itself calls SetEnabled.
  if (value && !enabledState_)
    scene().EnableBehaviour(*this);
  else if (!value && enabledState_)
    scene().DisableBehaviour(*this);
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
  SequenceHandle h = world().sequences().Start(this, std::move(sequence));
  return h;
}

void Behaviour::StopSequence(SequenceHandle handle) {
  world().sequences().Stop(handle);
}

void Behaviour::StopAllSequences() {
  // Moved out first, so the loop doesn't walk sequences_ while stopping may change it.
  auto list = std::move(sequences_);
  sequences_.clear();
  for (SequenceHandle h : list) world().sequences().Stop(h);
}

bool Behaviour::IsRunning(SequenceHandle handle) const noexcept {
  return gameObject_ && world().sequences().IsRunning(handle);
}

void Behaviour::Invoke(std::string_view name, float delay, std::function<void()> fn,
                       bool realtime) {
  // The repeat of -1 marks a call that runs once.
  InvokeRepeating(name, delay, -1.f, std::move(fn), realtime);
}

void Behaviour::InvokeRepeating(std::string_view name, float delay, float repeatRate,
                                std::function<void()> fn, bool realtime) {
  World& w = world();
  World::DelayedCall call;
  call.owner = Ref<Object>(static_cast<Object*>(this));
  call.ownerId = this;
  call.name = std::string(name);
  // An absolute time on the chosen clock: at 12.0 a delay of 1.5 is due at 13.5, and a negative
  // delay at 12.0.
  call.due = (realtime ? w.time().unscaledTime : w.time().time) + std::max(0.f, delay);
  call.repeat = repeatRate;
  call.realtime = realtime;
  call.fn = std::move(fn);
  w.AddDelayedCall(std::move(call));
}

void Behaviour::CancelInvoke(std::string_view name) {
  world().CancelDelayedCalls(this, name, false);
}
void Behaviour::CancelInvoke() {
  world().CancelDelayedCalls(this, {}, true);
}
bool Behaviour::IsInvoking(std::string_view name) const noexcept {
  return gameObject_ && world().HasDelayedCall(this, name);
}

}  // namespace gw
