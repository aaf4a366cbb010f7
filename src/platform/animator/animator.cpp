/*
 * Runs a layered state machine over a shared AnimatorController. Update turns frame time into a
 * scaled step, and each layer then advances its current state, carries on a blend or looks for a
 * transition to fire. Play, the cross-fades and fired transitions all edit the same LayerState, in
 * which a next.state of -1 means no blend is running. State times are fractions of the state's
 * length, held in double and not wrapped at 1. SetController sizes layers_ to the controller's
 * layers, and the other methods rely on that match when they index both.
 */
#include "platform/animator/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/world.hpp"

namespace gw {
namespace {

constexpr float kMinLength = 1e-4f;  // a zero-length state still advances finitely

const char* TypeName(AnimatorParameterType t) noexcept {
  switch (t) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

// Matches the bare state name or the full "Layer.State" form without building a string. The length
// test has to come first: it keeps the substr calls and the index of the dot within range. An info
// with no name, as returned for a missing state, matches nothing.
bool AnimatorStateInfo::IsName(std::string_view stateName) const noexcept {
  if (name.empty()) return false;
  if (stateName == name) return true;
  // "Layer.State"
  return stateName.size() == layerName.size() + 1 + name.size() &&
         stateName.substr(0, layerName.size()) == layerName && stateName[layerName.size()] == '.' &&
         stateName.substr(layerName.size() + 1) == name;
}

// A copy shares the controller and takes over the parameter values and layer weights, but not the
// playback: every layer starts again in its default state with no blend.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      applyRootMotion(other.applyRootMotion),
      controller_(other.controller_),
      params_(other.params_),
      layers_(other.layers_) {
  ResetStates();
  for (std::size_t i = 0; i < layers_.size() && i < other.layers_.size(); ++i)
    layers_[i].weight = other.layers_[i].weight;
}

// 32-bit FNV-1a: xor first, then multiply, with unsigned wraparound. Reading the bytes as unsigned
// char gives non-ASCII names the same hash whether or not plain char is signed. The result may be
// negative.
int Animator::StringToHash(std::string_view name) noexcept {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();  // the old controller's parameters go with it
  layers_.clear();
  // Must precede Rebind, which walks layers_ and reads the controller layer of the same index.
  if (controller_) layers_.resize(controller_->layers.size());
  Rebind();
}

// Returns parameters, states and layer weights to their defaults. Layer 0 is set to full weight
// whatever its definition says, and SetLayerWeight refuses to change it.
void Animator::Rebind() {
  ResetParameters();
  ResetStates();
  for (std::size_t i = 0; i < layers_.size(); ++i)
    layers_[i].weight = i == 0 ? 1.f : std::clamp(controller_->layers[i].defaultWeight, 0.f, 1.f);
}

void Animator::ResetParameters() {
  // Parameters created by game code stay, back at their zero value.
  for (auto& p : params_) {
    p.f = 0.f;
    p.i = 0;
    p.b = false;
  }
  if (!controller_) return;
  for (const auto& d : controller_->parameters) {
    // A parameter that already exists under this name is reused and takes the controller's type
    // and default, so a name is not entered twice.
    Param* p = FindParam(d.name);
    if (!p) {
      params_.push_back({d.name, d.type});
      p = &params_.back();
    }
    p->type = d.type;
    p->f = d.defaultFloat;
    p->i = d.defaultInt;
    // A trigger starts unset even when its definition carries a true default.
    p->b = d.type == AnimatorParameterType::Trigger ? false : d.defaultBool;
  }
}

void Animator::ResetStates() {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    LayerState& ls = layers_[i];
    const AnimatorLayer& def = controller_->layers[i];
    // An out-of-range default is pulled to the nearest state, so 5 in a layer of three states
    // becomes 2. A layer without states gets -1, which AdvanceLayer skips.
    int start = def.states.empty()
                    ? -1
                    : std::clamp(def.defaultState, 0, static_cast<int>(def.states.size()) - 1);
    ls.current = {start, 0.f};
    ls.next = {-1, 0.f};
    ls.blendElapsed = ls.blendDuration = 0.f;
    ls.blendAnyState = false;
  }
}

// --- parameters -------------------------------------------------------------------

Animator::Param* Animator::FindParam(std::string_view name) noexcept {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const noexcept {
  for (const auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

// Shared by the setters: an unknown name is created with the setter's type, while a name of
// another type is logged and gives null, leaving the stored value untouched.
Animator::Param* Animator::ParamForSet(std::string_view name, AnimatorParameterType type,
                                       const char* setter) {
  Param* p = FindParam(name);
  if (!p) {
    params_.push_back({std::string(name), type});
    return &params_.back();
  }
  if (p->type != type) {
    Log(std::string("Animator.") + setter + ": parameter '" + std::string(name) + "' is a " +
        TypeName(p->type) + " on " + gameObject().name);
    return nullptr;
  }
  return p;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = ParamForSet(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  Param* p = ParamForSet(name, AnimatorParameterType::Float, "SetFloat");
  if (!p) return;
  if (dampTime <= 0.f || deltaTime <= 0.f) {
    p->f = value;
    return;
  }
  // Exponential approach to the value: with dampTime and deltaTime both 0.1 the step covers 1 -
  // 1/e, about 63% of the gap, so 0 heading for 10 becomes about 6.3. Towards a fixed value, two
  // half steps end where one whole step does.
  p->f += (value - p->f) * (1.f - std::exp(-deltaTime / dampTime));
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = ParamForSet(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = ParamForSet(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}

void Animator::SetTrigger(std::string_view name) {
  if (Param* p = ParamForSet(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = ParamForSet(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}

// Unlike the setters, the getters neither create nor log: a missing name or a different type reads
// as zero or false.
float Animator::GetFloat(std::string_view name) const noexcept {
  const Param* p = FindParam(name);
  return p && p->type == AnimatorParameterType::Float ? p->f : 0.f;
}

int Animator::GetInteger(std::string_view name) const noexcept {
  const Param* p = FindParam(name);
  return p && p->type == AnimatorParameterType::Int ? p->i : 0;
}

bool Animator::GetBool(std::string_view name) const noexcept {
  const Param* p = FindParam(name);
  return p &&
         (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) &&
         p->b;
}

bool Animator::HasParameter(std::string_view name) const noexcept {
  return FindParam(name);
}

// --- layers and states ------------------------------------------------------------

bool Animator::ValidLayer(int layer, const char* what) const {
  if (layer >= 0 && layer < layerCount()) return true;
  // One flag serves all layers and callers, so after the first message a different bad index is
  // silent too.
  if (!warnedLayer_) {
    warnedLayer_ = true;  // once: callers often ask every frame
    std::string line = std::string("Animator.") + what + ": no layer " + std::to_string(layer);
    Log(line + " on " + gameObject().name);
  }
  return false;
}

std::string Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[layer].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const noexcept {
  for (int i = 0; i < layerCount(); ++i)
    if (controller_->layers[i].name == layerName) return i;
  return -1;
}

float Animator::GetLayerWeight(int layer) const noexcept {
  if (layer < 0 || layer >= layerCount()) return 0.f;
  return layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) noexcept {
  // NaN is turned away here because std::clamp would pass it through into the weight.
  if (layer <= 0 || layer >= layerCount() || std::isnan(weight)) return;
  layers_[layer].weight = std::clamp(weight, 0.f, 1.f);
}

bool Animator::HasState(int layer, std::string_view stateName) const noexcept {
  if (layer < 0 || layer >= layerCount()) return false;
  return controller_->layers[layer].FindState(stateName) >= 0;
}

// On entry layer is the layer to search, or negative for all; layer and state are written only
// when a state is found, so callers can pass in their defaults.
bool Animator::Resolve(std::string_view stateName, int& layer, int& state) const noexcept {
  if (!controller_) return false;
  auto tryLayer = [&](int l, std::string_view n) {
    int s = controller_->layers[l].FindState(n);
    if (s < 0) return false;
    layer = l;
    state = s;
    return true;
  };
  // "Layer.State" names the layer too.
  std::string_view shortName = stateName;
  // The prefix counts as a layer only if a layer has that name; otherwise the dot is treated as
  // part of the state's name.
  int namedLayer = -1;
  if (auto dot = stateName.find('.'); dot != std::string_view::npos) {
    int l = GetLayerIndex(stateName.substr(0, dot));
    if (l >= 0) {
      namedLayer = l;
      shortName = stateName.substr(dot + 1);
    }
  }
  if (layer >= 0) {
    if (layer >= layerCount()) return false;
    // The prefix names a different layer from the one asked for, so only a state whose own name
    // contains the dot can match.
    if (namedLayer >= 0 && namedLayer != layer) return tryLayer(layer, stateName);
    return tryLayer(layer, shortName) || tryLayer(layer, stateName);
  }
  if (namedLayer >= 0 && tryLayer(namedLayer, shortName)) return true;
  // With no layer given, the lowest layer holding the state wins.
  for (int l = 0; l < layerCount(); ++l)
    if (tryLayer(l, stateName)) return true;
  return false;
}

// Gives null for any index out of range, including the -1 that stands for no state, so callers
// need only the one check.
const AnimatorStateDef* Animator::Def(int layer, int state) const noexcept {
  if (!controller_ || layer < 0 || layer >= layerCount() || state < 0) return nullptr;
  const auto& states = controller_->layers[layer].states;
  return state < static_cast<int>(states.size()) ? &states[state] : nullptr;
}

// Never zero, so it can be used as a divisor.
float Animator::StateLength(int layer, int state) const noexcept {
  const AnimatorStateDef* d = Def(layer, state);
  return d ? std::max(d->length, kMinLength) : kMinLength;
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
  AnimatorStateInfo info;
  const AnimatorStateDef* d = Def(layer, p.state);
  if (!d) return info;
  info.name = d->name;
  info.layerName = controller_->layers[layer].name;
  info.shortNameHash = StringToHash(d->name);
  // The count of whole plays is kept: 2.25 in a looping state is a quarter of the way through its
  // third play.
  info.normalizedTime = static_cast<float>(p.time);
  info.length = d->length;
  info.loop = d->loop;
  info.speed = d->speed;
  info.speedMultiplier = speed;
  return info;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  int l = layer, s = -1;
  if (!Resolve(stateName, l, s)) {
    Log("Animator.Play: state '" + std::string(stateName) + "' could not be found on " +
        gameObject().name);
    return;
  }
  LayerState& ls = layers_[l];
  double t = normalizedTime;
  // Keeping the time applies only when this state is already playing with no blend under way;
  // otherwise it starts from 0.
  if (normalizedTime == kKeepTime || std::isnan(normalizedTime))
    t = ls.current.state == s && ls.next.state < 0 ? ls.current.time : 0.0;
  ls.current = {s, t};
  ls.next = {-1, 0.0};
  ls.blendElapsed = ls.blendDuration = 0.f;
  ls.blendAnyState = false;
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
  int l = layer, s = -1;
  if (!Resolve(stateName, l, s)) {
    Log("Animator.PlayInFixedTime: state '" + std::string(stateName) + "' could not be found on " +
        gameObject().name);
    return;
  }
  // Seconds become a fraction of the state found: 0.5 s into a 2 s state is 0.25. Passing the
  // resolved layer makes Play find that same state.
  Play(stateName, l, std::max(0.f, fixedTime) / StateLength(l, s));
}

void Animator::StartBlend(int layer, int state, float seconds, double offset, bool anyState) {
  LayerState& ls = layers_[layer];
  // A layer holds at most two states, so the old source is dropped and the former destination, at
  // the time it has reached, becomes the source of the new blend.
  if (ls.next.state >= 0) {  // finish the blend under way first
    ls.current = ls.next;
    ls.next = {-1, 0.f};
  }
  // Zero, negative and NaN durations switch at once, without a blend.
  if (!(seconds > 0.f)) {
    ls.current = {state, offset};
    ls.blendElapsed = ls.blendDuration = 0.f;
    return;
  }
  ls.next = {state, offset};
  ls.blendElapsed = 0.f;
  ls.blendDuration = seconds;
  ls.blendAnyState = anyState;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  int l = layer, s = -1;
  if (!Resolve(stateName, l, s)) {
    Log("Animator.CrossFade: state '" + std::string(stateName) + "' could not be found on " +
        gameObject().name);
    return;
  }
  const LayerState& ls = layers_[l];
  // Already in this state or blending to it: repeated calls, even every frame, do not restart the
  // blend.
  if (ls.next.state == s || (ls.next.state < 0 && ls.current.state == s)) return;
  // The duration is a fraction of the state being left, which during a blend is its destination,
  // as StartBlend will promote it. A duration of 0.25 from a 2 s state gives 0.5 s.
  int source = ls.next.state >= 0 ? ls.next.state : ls.current.state;
  float seconds = std::max(0.f, normalizedTransitionDuration) * StateLength(l, source);
  float offset = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.f;
  StartBlend(l, s, seconds, offset, false);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                                    int layer, float fixedTimeOffset) {
  int l = layer, s = -1;
  if (!Resolve(stateName, l, s)) {
    Log("Animator.CrossFadeInFixedTime: state '" + std::string(stateName) +
        "' could not be found on " + gameObject().name);
    return;
  }
  const LayerState& ls = layers_[l];
  if (ls.next.state == s || (ls.next.state < 0 && ls.current.state == s)) return;
  // The duration stays in seconds, but the offset is divided by the destination's length, since
  // state times are fractions.
  float offset =
      std::isfinite(fixedTimeOffset) ? std::max(0.f, fixedTimeOffset) / StateLength(l, s) : 0.f;
  StartBlend(l, s, std::max(0.f, fixedTransitionDuration), offset, false);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!ValidLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
  return Info(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!ValidLayer(layer, "GetNextAnimatorStateInfo")) return {};
  return Info(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const noexcept {
  return layer >= 0 && layer < layerCount() && layers_[layer].next.state >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const noexcept {
  AnimatorTransitionInfo info;
  if (!IsInTransition(layer)) return info;
  const LayerState& ls = layers_[layer];
  info.duration = ls.blendDuration;
  info.normalizedTime =
      ls.blendDuration > 0.f ? std::min(1.f, ls.blendElapsed / ls.blendDuration) : 1.f;
  info.anyState = ls.blendAnyState;
  return info;
}

// --- advancing --------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const noexcept {
  // All conditions must hold, and an empty list passes, which lets a transition run on exit time
  // alone. A condition on an unknown parameter fails the whole transition.
  for (const auto& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
    if (!p) return false;
    float v = p->type == AnimatorParameterType::Float ? p->f
              : p->type == AnimatorParameterType::Int ? static_cast<float>(p->i)
                                                      : (p->b ? 1.f : 0.f);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p->b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p->b;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Runs only once a transition is really taken, so a trigger stays set until some transition uses
// it or ResetTrigger clears it.
void Animator::ConsumeTriggers(const AnimatorTransition& t) noexcept {
  for (const auto& c : t.conditions)
    if (Param* p = FindParam(c.parameter); p && p->type == AnimatorParameterType::Trigger)
      p->b = false;
}

void Animator::AdvanceLayer(int layer, float dt) {
  LayerState& ls = layers_[layer];
  if (ls.current.state < 0) return;
  const AnimatorLayer& def = controller_->layers[layer];
  auto step = [&](Playing& p) {
    const AnimatorStateDef& d = def.states[p.state];
    // Seconds become a fraction of the state: 0.1 s at speed 1 in a 2 s state adds 0.05.
    p.time += static_cast<double>(dt) * d.speed / std::max(d.length, kMinLength);
  };

  const double before = ls.current.time;
  step(ls.current);
  if (ls.next.state >= 0) {
    step(ls.next);
    // The absolute value lets a blend finish while the animator plays backwards. State speeds do
    // not affect it, but the animator's own speed does.
    ls.blendElapsed += std::fabs(dt);
    if (ls.blendElapsed >= ls.blendDuration) {
      ls.current = ls.next;
      ls.next = {-1, 0.f};
      ls.blendElapsed = ls.blendDuration = 0.f;
    }
    return;  // no new transition starts during a blend
  }

  const AnimatorStateDef& cur = def.states[ls.current.state];
  const double after = ls.current.time;
  // The exit point passed in this advance, if any (for a looping state: this cycle's).
  double exitPoint = 0.0;
  auto exitReached = [&](const AnimatorTransition& t) {
    if (!t.hasExitTime) return true;
    if (cur.loop) {
      // Compares how many exit points lie behind before and after the step. With exitTime 0.75,
      // going from 1.7 to 1.8 moves the floor from 0 to 1, giving exit point 1.75. If the
      // conditions fail at that moment, the next chance comes a cycle later.
      double k = std::floor(after - t.exitTime);
      if (k <= std::floor(before - t.exitTime)) return false;
      exitPoint = t.exitTime + k;
      return true;
    }
    // A state that does not loop stays past its exit time, so a transition may wait there for its
    // conditions. Taking the later of the two times then carries over only this step's time, not
    // the whole wait.
    exitPoint = std::max(before, static_cast<double>(t.exitTime));
    return after >= t.exitTime;
  };
  auto fire = [&](const AnimatorTransition& t, bool anyState) {
    int dest = def.FindState(t.destination);
    // Checked before the triggers are consumed, so a transition to an unknown state costs nothing
    // and the search goes on.
    if (dest < 0) return false;
    ConsumeTriggers(t);
    const float srcLength = std::max(cur.length, kMinLength);
    float seconds = t.hasFixedDuration ? t.duration : t.duration * srcLength;
    double offset = t.offset;
    // The time run past the exit point is not lost: the destination has already
    // played it, so chained states keep their rhythm.
    if (t.hasExitTime && !(seconds > 0.f) && cur.speed != 0.f) {
      // The overrun is turned from source fractions to seconds and then to destination fractions.
      // Leaving a 1 s state at 0.95 with exit point 0.9 puts a 0.5 s destination 0.1 in, at speed
      // 1.
      const AnimatorStateDef& d = def.states[dest];
      offset +=
          (after - exitPoint) * srcLength / cur.speed * d.speed / std::max(d.length, kMinLength);
    }
    StartBlend(layer, dest, seconds, offset, anyState);
    return true;
  };
  // Transitions from any state are tried before the current state's own, each list in order, and
  // the first to fire ends the search. exitReached must run before fire, which reads the exitPoint
  // it sets.
  for (const auto& t : def.anyStateTransitions) {
    // With neither a condition nor an exit time nothing could hold the transition back, so it is
    // ignored.
    if (t.conditions.empty() && !t.hasExitTime) continue;
    int dest = def.FindState(t.destination);
    if (dest == ls.current.state && !t.canTransitionToSelf) continue;
    if (exitReached(t) && ConditionsHold(t) && fire(t, true)) return;
  }
  for (const auto& t : cur.transitions) {
    if (t.conditions.empty() && !t.hasExitTime) continue;
    if (exitReached(t) && ConditionsHold(t) && fire(t, false)) return;
  }
}

void Animator::Advance(float dt) {
  // An infinite or NaN step would stay in the accumulated state times, so it is dropped whole.
  if (!controller_ || !std::isfinite(dt)) return;
  const float scaled = dt * speed;
  // Layers run in index order on the same parameters, so a trigger used by layer 0 is already
  // cleared when layer 1 looks at it.
  for (int l = 0; l < layerCount(); ++l) AdvanceLayer(l, scaled);
}

void Animator::Update() {
  const Time& t = world().time();
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::OnEnable() {
  // Coming back from OnDisable restores the defaults unless the state is to be kept. Without a
  // controller Rebind is skipped, which leaves parameters created by game code at their values.
  if (wasDisabled_ && !keepAnimatorStateOnDisable && controller_) Rebind();
  wasDisabled_ = false;
}

void Animator::OnDisable() {
  wasDisabled_ = true;
}

}  // namespace gw
