#pragma once

// Plays an AnimatorController: named parameters (float, int, bool, trigger), and per
// layer a current state whose normalised time advances by
//     dt × speed × state speed ÷ state length
// each frame (dt is the scaled frame time, or the real one with UnscaledTime), plus a
// next state while a cross-fade or a transition is under way.
//
// When it advances: in the animator's Update, so game code reading states in
// LateUpdate (or in Updates that run after it) sees this frame's advance. Play and
// cross-fades of length 0 take effect at once: the state reads as switched right after
// the call. Controller transitions are checked after each advance, one per layer and
// frame. Normalised time keeps growing past 1 (its whole part counts the passes), for
// looping and non-looping states alike, as game code testing "≥ 0.7 of this cycle"
// expects.
//
// Parameters: setting one the controller does not declare creates it (so game code
// and tests work with controllers that declare only what they animate); setting one
// with a setter of the wrong type logs a line and changes nothing. Reading an unknown
// parameter gives 0 / false.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animator/animator_controller.hpp"
#include "platform/behaviour.hpp"

namespace gw {

struct AnimatorStateInfo {
  std::string name;  // empty when there is no state (no next state, bad layer)
  std::string layerName;
  int shortNameHash = 0;  // Animator::StringToHash(name); 0 for none
  float normalizedTime = 0.f;
  float length = 0.f;  // seconds
  bool loop = false;
  float speed = 1.f;            // the state's speed
  float speedMultiplier = 1.f;  // the animator's speed

  // True for "State" or "Layer.State".
  [[nodiscard]] bool IsName(std::string_view stateName) const noexcept;
  [[nodiscard]] bool empty() const noexcept { return name.empty(); }
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0.f;  // progress of the blend, 0..1
  float duration = 0.f;        // seconds
  bool anyState = false;
};

enum class AnimatorUpdateMode : int {
  Normal = 0,        // scaled frame time: stops while the time scale is 0
  UnscaledTime = 2,  // real frame time: plays on in a paused menu
};

class Animator : public Behaviour {
 public:
  Animator() = default;
  // A copy keeps the controller, parameters, weights and settings and starts in the
  // default states.
  Animator(const Animator& other);

  // Normalised time meaning "keep the time if already in that state, else 0".
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1.f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // When false, becoming active again after being disabled resets states and
  // parameters to the controller's defaults.
  bool keepAnimatorStateOnDisable = false;
  bool applyRootMotion = false;

  // Replaces the controller: parameters and states start from its defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  [[nodiscard]] const std::shared_ptr<const AnimatorController>& controller() const noexcept {
    return controller_;
  }

  void SetFloat(std::string_view name, float value);
  // Moves the float towards value, reaching ~63 % of the way after dampTime seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  [[nodiscard]] float GetFloat(std::string_view name) const noexcept;
  [[nodiscard]] int GetInteger(std::string_view name) const noexcept;
  // Also reads a trigger (true while set and not yet consumed).
  [[nodiscard]] bool GetBool(std::string_view name) const noexcept;
  [[nodiscard]] bool HasParameter(std::string_view name) const noexcept;

  [[nodiscard]] int layerCount() const noexcept { return static_cast<int>(layers_.size()); }
  [[nodiscard]] std::string GetLayerName(int layer) const;
  // −1 when there is no layer of that name.
  [[nodiscard]] int GetLayerIndex(std::string_view layerName) const noexcept;
  [[nodiscard]] float GetLayerWeight(int layer) const noexcept;
  // Clamped to 0..1; the base layer stays at 1.
  void SetLayerWeight(int layer, float weight) noexcept;
  [[nodiscard]] bool HasState(int layer, std::string_view stateName) const noexcept;

  // Jumps to a state (layer −1: the first layer that has it) at normalizedTime,
  // ending any blend. An unknown state logs a line and changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  void PlayInFixedTime(std::string_view stateName, int layer, float fixedTime);
  // Blends to a state over normalizedTransitionDuration × the current state's length;
  // 0 switches at once. The destination starts at normalizedTimeOffset. Cross-fading
  // to the state already playing (or already blended to) does nothing. A blend under
  // way is completed first.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.f);
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                            int layer = -1, float fixedTimeOffset = 0.f);

  [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The destination of the blend under way, or an empty info.
  [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  [[nodiscard]] bool IsInTransition(int layer) const noexcept;
  [[nodiscard]] AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const noexcept;

  // States and parameters back to the controller's defaults.
  void Rebind();
  // Advances by dt seconds of animation time (before the animator's speed), as Update
  // does each frame; tests and tools may call it directly.
  void Advance(float dt);

  // Deterministic 32-bit hash of a state or parameter name (FNV-1a).
  [[nodiscard]] static int StringToHash(std::string_view name) noexcept;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Param {
    std::string name;
    AnimatorParameterType type;
    float f = 0.f;
    int i = 0;
    bool b = false;
  };
  struct Playing {
    int state = -1;     // index in the layer's states; −1 none
    double time = 0.0;  // normalised; double so that long runs do not drift
  };
  struct LayerState {
    Playing current;
    Playing next;  // state −1 when not blending
    float blendElapsed = 0.f;
    float blendDuration = 0.f;
    bool blendAnyState = false;
    float weight = 0.f;
  };

  Param* FindParam(std::string_view name) noexcept;
  const Param* FindParam(std::string_view name) const noexcept;
  Param* ParamForSet(std::string_view name, AnimatorParameterType type, const char* setter);
  [[nodiscard]] bool ValidLayer(int layer, const char* what) const;
  // Layer and state index for a name ("State" or "Layer.State"), or false.
  [[nodiscard]] bool Resolve(std::string_view stateName, int& layer, int& state) const noexcept;
  [[nodiscard]] const AnimatorStateDef* Def(int layer, int state) const noexcept;
  [[nodiscard]] float StateLength(int layer, int state) const noexcept;
  [[nodiscard]] AnimatorStateInfo Info(int layer, const Playing& p) const;
  void StartBlend(int layer, int state, float seconds, double offset, bool anyState);
  void AdvanceLayer(int layer, float dt);
  [[nodiscard]] bool ConditionsHold(const AnimatorTransition& t) const noexcept;
  void ConsumeTriggers(const AnimatorTransition& t) noexcept;
  void ResetStates();
  void ResetParameters();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  std::vector<LayerState> layers_;
  bool wasDisabled_ = false;
  mutable bool warnedLayer_ = false;
};

}  // namespace gw
