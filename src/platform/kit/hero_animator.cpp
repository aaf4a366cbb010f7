/*
 * Builds the hero's animation state graph in code and returns it as a new shared controller.
 * Parameters come first, then the base layer, six placeholder layers and the swing layer.
 * Transitions name their target state as text, so a state may point to one that is added later, as
 * "Locomotion" does with "Falling".
 */
#include "platform/kit/hero_animator.hpp"

#include <string>

namespace gw {

std::shared_ptr<AnimatorController> MakeHeroAnimatorController(const HeroAnimatorTimings& t) {
  using P = AnimatorParameterType;
  using M = AnimatorConditionMode;
  auto c = std::make_shared<AnimatorController>();
  c->name = "Hero";
  c->AddParameter("telas", P::Int);
  c->AddParameter("IsAiming", P::Bool);
  c->AddParameter("Hooking", P::Bool);
  c->AddParameter("IsGrounded", P::Bool);
  c->AddParameter("VerticalVelocity", P::Float);
  c->AddParameter("InputMagnitude", P::Float);

  auto& base = c->AddLayer("Base Layer", 1.f);
  base.AddState("Locomotion", 1.f, true)
      .AddTransition("Falling")
      .When("IsGrounded", M::IfNot)
      .duration = 0.1f;
  base.AddState("Falling", 1.f, true)
      .AddTransition("Locomotion")
      .When("IsGrounded", M::If)
      .duration = 0.1f;
  // The one-shot states take their length from the timings and leave by exit time, with no
  // parameter to set.
  base.AddState("Recoilbalanceo", t.recoil).AddTransition("Locomotion").hasExitTime = true;
  base.AddState("Balanceoff", t.balanceoff).AddTransition("Falling").hasExitTime = true;
  base.AddState("Hook", 1.f, true).AddTransition("Falling").When("Hooking", M::IfNot);
  base.AddState("specialTorvik", t.specialTorvik).AddTransition("Locomotion").hasExitTime = true;
  base.AddState("specialZarvo", t.specialZarvo).AddTransition("Locomotion").hasExitTime = true;
  base.AddState("Climb", 1.f, true);

  // These fill indices 1 to 6 after the base layer at 0, so the swing layer added next lands on 7,
  // the value of kHeroSwingLayer. Adding or removing a layer here would break that match.
  for (int i = 1; i <= 6; ++i)
    c->AddLayer("Layer " + std::to_string(i)).AddState("Empty", 1.f, true);

  auto& swing = c->AddLayer("Balanceo", 1.f);
  swing.AddState("Empty", 1.f, true);
  auto& first = swing.AddState("balanceo", t.balanceo);
  first.AddTransition("swing2h").hasExitTime = true;
  // Each swing state has this second way out, so setting "telas" to 0 ends the cycle from
  // whichever state is playing.
  first.AddTransition("Empty").When("telas", M::Equals, 0);
  auto& a = swing.AddState("swing2h", t.swingCycle);
  a.AddTransition("swing2h 0").hasExitTime = true;
  a.AddTransition("Empty").When("telas", M::Equals, 0);
  auto& b = swing.AddState("swing2h 0", t.swingCycle);
  b.AddTransition("swing2h").hasExitTime = true;
  b.AddTransition("Empty").When("telas", M::Equals, 0);
  return c;
}

}  // namespace gw
