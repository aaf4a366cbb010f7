#pragma once

// The description an Animator plays: its parameters, and layers of named states with
// their lengths and transitions. An asset, shared (by shared_ptr) between every
// animator that uses it, and never changed while in use.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("telas", AnimatorParameterType::Int);
//   auto& base = c->AddLayer("Base");
//   base.AddState("Idle", 1.f, true);
//   base.AddState("Jump", 0.8f, false).AddTransition("Idle").exitTime = 1.f;

#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class AnimatorParameterType : int { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : int {
  If = 1,        // bool true / trigger set
  IfNot = 2,     // bool false
  Greater = 3,   // float or int > threshold
  Less = 4,      // float or int < threshold
  Equals = 6,    // int == threshold
  NotEqual = 7,  // int != threshold
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.f;
};

// A way out of a state (or out of any state, for a layer's anyStateTransitions). It
// fires when all conditions hold and, with hasExitTime, once the source state's
// normalised time reaches exitTime (for a looping state: in each cycle). A transition
// with neither conditions nor exit time never fires. Triggers it tests are consumed
// when it fires.
struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  // Blend length: seconds when hasFixedDuration, else a fraction of the source state's length.
  float duration = 0.f;
  bool hasFixedDuration = false;
  // Normalised time at which the destination starts.
  float offset = 0.f;
  // Any-state transitions only: may also fire from the destination state itself.
  bool canTransitionToSelf = false;

  AnimatorTransition& When(std::string_view parameter, AnimatorConditionMode mode,
                           float threshold = 0.f) {
    conditions.push_back({mode, std::string(parameter), threshold});
    return *this;
  }
};

struct AnimatorStateDef {
  std::string name;
  // Seconds for one pass at speed 1 (at least a tiny positive value is used).
  float length = 1.f;
  bool loop = false;
  float speed = 1.f;
  std::vector<AnimatorTransition> transitions;

  AnimatorTransition& AddTransition(std::string_view destination) {
    transitions.push_back({});
    transitions.back().destination = destination;
    return transitions.back();
  }
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 0.f;  // the base layer (index 0) always weighs 1
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  // Index of the state the layer starts in (the first state by default).
  int defaultState = 0;

  AnimatorStateDef& AddState(std::string_view name, float length, bool loop = false,
                             float speed = 1.f) {
    states.push_back({std::string(name), length, loop, speed, {}});
    return states.back();
  }
  [[nodiscard]] int FindState(std::string_view name) const noexcept;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  AnimatorParameter& AddParameter(std::string_view name, AnimatorParameterType type);
  AnimatorLayer& AddLayer(std::string_view name, float defaultWeight = 0.f);
};

}  // namespace gw
