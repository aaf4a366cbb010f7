/*
 * Runs an Animator frame by frame through a state machine built in code and checks the states,
 * times, transitions and parameters it reports. The fixture gives the hero a fresh controller
 * before each test, so layer 0 begins in Idle and layer 7 in Empty. Tests then set parameters or
 * call Play and CrossFade, step the world and read the state info back. Frames are 1/60 s long, so
 * every expected time is a frame count divided by 60 and by the state's length.
 */
#include "platform/animator/animator.hpp"

#include <memory>
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace gw {
namespace {

// A character controller like the hero's: a base layer, six empty layers and the swing
// layer 7 whose three states chain on exit, plus an attack reached by a trigger.
std::shared_ptr<AnimatorController> HeroController() {
  // Each reference returned by AddLayer or AddState is finished with before the next layer or
  // state is added beside it, so none is used after its list has grown. Keep that order when
  // adding states.
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("IsAiming", AnimatorParameterType::Bool);
  c->AddParameter("VerticalVelocity", AnimatorParameterType::Float);
  c->AddParameter("Attack", AnimatorParameterType::Trigger);
  c->AddParameter("telas", AnimatorParameterType::Int).defaultInt = 0;
  auto& base = c->AddLayer("Base");
  // The first state added is the one its layer starts in, so Idle has to stay ahead of the others.
  base.AddState("Idle", 2.f, true);
  base.AddState("Falling", 1.f, true);
  // No exit time is given, so Punch leaves at its end: 0.5 s, or 30 frames.
  base.AddState("Punch", 0.5f).AddTransition("Idle").hasExitTime = true;
  // An any-state transition belongs to the layer and not to one state, so Attack reaches Punch
  // from Falling as well as from Idle.
  base.anyStateTransitions.push_back({});
  base.anyStateTransitions.back().destination = "Punch";
  base.anyStateTransitions.back().When("Attack", AnimatorConditionMode::If);
  base.states[0].AddTransition("Falling").When("VerticalVelocity", AnimatorConditionMode::Less,
                                               -5.f);
  // These layers are added without a weight and get 0, whereas Swing is given 1. They also push
  // Swing to index 7, which the tests use as a plain number.
  for (int i = 1; i < 7; ++i) c->AddLayer("Layer" + std::to_string(i));
  auto& swing = c->AddLayer("Swing", 1.f);
  // Nothing leads out of Empty, so the layer rests here until Play or CrossFade is called.
  swing.AddState("Empty", 1.f, true);
  auto& start = swing.AddState("balanceo", 0.5f);
  // balanceo runs once and hands over to swing2h, which then alternates with "swing2h 0" without
  // end.
  start.AddTransition("swing2h").hasExitTime = true;
  auto& a = swing.AddState("swing2h", 1.f);
  a.AddTransition("swing2h 0").hasExitTime = true;
  auto& b = swing.AddState("swing2h 0", 1.f);
  b.AddTransition("swing2h").hasExitTime = true;
  // No transition leads here; only a direct call enters it, and after 0.4 s the layer is back in
  // Empty.
  swing.AddState("Balanceoff", 0.4f).AddTransition("Empty").hasExitTime = true;
  return c;
}

class AnimatorTest : public test::WorldTest {
 protected:
  // The animator is built from this reference, and members are initialised in the order they are
  // declared, so hero has to come first.
  GameObject& hero = scene().Create("Protagonista");
  Animator& anim = hero.AddComponent<Animator>();
  void SetUp() override { anim.SetController(HeroController()); }
  AnimatorStateInfo Swing() const { return anim.GetCurrentAnimatorStateInfo(7); }
};

TEST_F(AnimatorTest, NormalisedTimeAdvancesWithScaledTimeAndSpeeds) {
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // A state answers to its bare name and to its name prefixed with the layer's.
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Base.Idle"));
  Frames(60);  // 1 s of a 2 s state
  EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  anim.speed = 2.f;
  // One second at speed 2 plays 2 s, a whole length of Idle, so 0.5 becomes 1.5.
  Frames(60);
  EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4f);  // past 1 on loops
  world.SetTimeScale(0);
  Frames(60);
  EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4f);
  anim.updateMode = AnimatorUpdateMode::UnscaledTime;  // a menu animator plays on
  // Half a second of unscaled time at speed 2 is 1 s of play, half of Idle, so 1.5 becomes 2.0
  // although the time scale is still 0.
  Frames(30);
  EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-4f);
  anim.SetEnabled(false);
  Frames(30);
  EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, PlayAndZeroCrossFadeSwitchAtOnce) {
  // No layer is passed, so the state is found by name on layer 7, not just looked for on layer 0.
  anim.CrossFade("balanceo", 0.f);
  EXPECT_TRUE(Swing().IsName("balanceo"));
  EXPECT_FALSE(anim.IsInTransition(7));
  EXPECT_FLOAT_EQ(Swing().normalizedTime, 0.f);
  // Six frames are 0.1 s, or 0.2 of this 0.5 s state. The time must be above zero here, or the
  // checks below could not tell a kept time from a restart.
  Frames(6);
  float t = Swing().normalizedTime;
  anim.Play("balanceo");  // already there: time kept
  EXPECT_FLOAT_EQ(Swing().normalizedTime, t);
  anim.CrossFade("balanceo", 0.f);  // already there: nothing
  EXPECT_FLOAT_EQ(Swing().normalizedTime, t);
  // Only a start time given explicitly rewinds a state that is already current.
  anim.Play("balanceo", 7, 0.f);  // explicit restart
  EXPECT_FLOAT_EQ(Swing().normalizedTime, 0.f);
  // With layer -1 the prefix in the name points to the layer, and 0.5 is a fraction of the state's
  // length, not seconds.
  anim.Play("Swing.Balanceoff", -1, 0.5f);
  EXPECT_TRUE(Swing().IsName("Balanceoff"));
  EXPECT_FLOAT_EQ(Swing().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(Swing().length, 0.4f);
}

TEST_F(AnimatorTest, UnknownStateLogsAndChangesNothing) {
  anim.Play("balanceo", 7);
  anim.CrossFade("Nope", 0.f);
  // Naming a layer limits the search to it, so layer 0 stays in Idle and does not borrow the state
  // from layer 7.
  anim.Play("balanceo", 0);  // exists, but not on layer 0
  EXPECT_TRUE(Swing().IsName("balanceo"));
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(
      world.log().Contains("Animator.CrossFade: state 'Nope' could not be found on Protagonista"));
  // A bad layer gives an empty state and one log line however often it is asked.
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(9).empty());
  EXPECT_TRUE(anim.GetNextAnimatorStateInfo(9).empty());
  int lines = 0;
  // Adds 1 for each log line that mentions the layer. Two different queries were made above, so a
  // total of 1 shows that they share one report.
  for (const auto& l : world.log().Lines()) lines += l.find("no layer 9") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AnimatorTest, CrossFadesBlendForTheirDuration) {
  // The duration is a fraction of the current state's length: 0.25 of 2 s is 0.5 s, or 30 frames.
  // Until it has passed, Idle stays the current state and Falling is the next one.
  anim.CrossFade("Falling", 0.25f, 0);  // a quarter of Idle's 2 s
  EXPECT_TRUE(anim.IsInTransition(0));
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(anim.GetNextAnimatorStateInfo(0).IsName("Falling"));
  // After 0.25 s the fade is half done, and Falling, which plays from the moment the fade starts,
  // is a quarter through its 1 s.
  Frames(15);
  EXPECT_NEAR(anim.GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-3f);
  EXPECT_NEAR(anim.GetNextAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-3f);
  Frames(15);
  EXPECT_FALSE(anim.IsInTransition(0));
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Falling"));
  // Falling keeps the time it gathered as the next state, 0.5 s of 1 s, and does not start again
  // when it becomes current.
  EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  EXPECT_TRUE(anim.GetNextAnimatorStateInfo(0).empty());

  // Here both values are seconds: a fade of 0.1 s takes 6 frames, and an offset of 1 s into the 2
  // s Idle is 0.5.
  anim.CrossFadeInFixedTime("Idle", 0.1f, 0, 1.f);  // starts half-way into Idle
  EXPECT_NEAR(anim.GetNextAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  Frames(6);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, SwingCycleReachesEachLineMoment) {
  // The swing's line timing reads layer 7 after the frame's updates: the left line at
  // 1 % of "balanceo", then the free hand at 70 % and the release at 83 % of each cycle.
  anim.CrossFade("balanceo", 0.f);
  std::vector<std::string> moments;
  // The flags say which line is held. They make each moment count once, since a threshold stays
  // passed for many frames, and a release is recorded only for a line that is out.
  bool left = false, right = false;
  // Frame numbers start at 0, so a moment reached after n frames is noted as n - 1: 30 + 42 = 72
  // frames gives "right@71". The last release comes after 150 + 50 = 200 frames, exactly the
  // length of this loop.
  for (int frame = 0; frame < 200; ++frame) {
    Frame();
    AnimatorStateInfo s = Swing();
    float t = s.normalizedTime;
    // One frame is already 0.033 of the 0.5 s state, past 1 %, so the first frame records the left
    // line.
    if (s.IsName("balanceo") && t >= 0.01f && !left) {
      left = true;
      moments.push_back("left@" + std::to_string(frame));
    }
    if (s.IsName("swing2h")) {
      if (t >= 0.7f && !right) {
        right = true;
        moments.push_back("right@" + std::to_string(frame));
      }
      if (t >= 0.83f && left) {
        left = false;
        moments.push_back("-left@" + std::to_string(frame));
      }
    }
    if (s.IsName("swing2h 0")) {
      if (t >= 0.7f && !left) {
        left = true;
        moments.push_back("left@" + std::to_string(frame));
      }
      if (t >= 0.83f && right) {
        right = false;
        moments.push_back("-right@" + std::to_string(frame));
      }
    }
  }
  // balanceo ends after 30 frames (frame 29), each swing lasts 60 frames; 70 % of a
  // swing is 42 frames in, 83 % is 50 frames in, and the cycles do not drift.
  EXPECT_EQ(moments, (std::vector<std::string>{"left@0", "right@71", "-left@79", "left@131",
                                               "-right@139", "right@191", "-left@199"}));
}

TEST_F(AnimatorTest, TransitionsFireOnExitTimeAndConditionsAndConsumeTriggers) {
  // Below the -5 limit, and this transition has no exit time, so a single frame is enough to leave
  // Idle.
  anim.SetFloat("VerticalVelocity", -10.f);
  Frame();
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Falling"));
  anim.SetTrigger("Attack");
  // A trigger that is set but not yet used reads as true through GetBool.
  EXPECT_TRUE(anim.GetBool("Attack"));
  Frame();
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Punch"));
  EXPECT_FALSE(anim.GetBool("Attack"));  // consumed
  Frames(29);                            // 0.5 s clip: exit time reached on the 30th frame
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Punch"));
  // Cleared before Punch ends, since at -10 Idle's own transition would lead on to Falling.
  anim.SetFloat("VerticalVelocity", 0.f);
  Frame();
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // A trigger taken back before the next update has no effect.
  anim.SetTrigger("Attack");
  anim.ResetTrigger("Attack");
  Frame();
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, LoopingStateLeavesOnlyAtTheNextExitPointOfACycle) {
  auto c = std::make_shared<AnimatorController>();
  auto& layer = c->AddLayer("Base");
  layer.AddState("Run", 1.f, true)
      .AddTransition("Stop")
      .When("stop", AnimatorConditionMode::If)
      .hasExitTime = true;
  // The chain above ends in an assignment to a bool, so the exit time has to be set through the
  // stored transition.
  layer.states[0].transitions[0].exitTime = 0.5f;
  layer.AddState("Stop", 1.f);
  // Replaces the controller from SetUp; playback starts anew in Run at time 0.
  anim.SetController(c);
  // The exit point at 0.5 goes by during these frames, but the condition is still false, so Run
  // stays.
  Frames(36);  // 0.6 of the first cycle: past this cycle's exit point
  // The controller does not declare "stop", so this call creates it; until then the condition
  // counted as not met.
  anim.SetBool("stop", true);
  Frames(53);  // 1.483: not yet at 1.5
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Run"));
  // 36 + 53 + 1 = 90 frames make 1.5, the exit point of the second cycle.
  Frames(1);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Stop"));
  EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f, 1e-3f);
  EXPECT_FALSE(anim.HasParameter("telas"));  // the new controller's parameters only
}

TEST_F(AnimatorTest, ParametersByNameAndType) {
  anim.SetInteger("telas", 1);
  anim.SetBool("IsAiming", true);
  anim.SetBool("Hooking", true);  // not declared: created
  EXPECT_EQ(anim.GetInteger("telas"), 1);
  EXPECT_TRUE(anim.GetBool("IsAiming"));
  EXPECT_TRUE(anim.GetBool("Hooking"));
  EXPECT_TRUE(anim.HasParameter("Hooking"));
  // The value is neither converted nor stored, and reading an Int through GetFloat gives 0 instead
  // of 1.
  anim.SetFloat("telas", 3.f);  // wrong type: refused
  EXPECT_EQ(anim.GetInteger("telas"), 1);
  EXPECT_FLOAT_EQ(anim.GetFloat("telas"), 0.f);
  EXPECT_TRUE(
      world.log().Contains("Animator.SetFloat: parameter 'telas' is a int on Protagonista"));
  // Reading a parameter that does not exist gives zero or false, so a caller has to ask
  // HasParameter to tell it from a real zero.
  EXPECT_EQ(anim.GetInteger("missing"), 0);
  EXPECT_FALSE(anim.GetBool("missing"));
  // Damped: 63 % of the way after one damp time.
  anim.SetFloat("VerticalVelocity", 10.f, 0.5f, 0.5f);
  // Starting from 0, the value is 10 * (1 - e^(-0.5 / 0.5)) = 10 * 0.63212.
  EXPECT_NEAR(anim.GetFloat("VerticalVelocity"), 6.3212f, 1e-3f);
}

TEST_F(AnimatorTest, LayerWeights) {
  // The base, six fillers and Swing make eight, so the last index is 7.
  EXPECT_EQ(anim.layerCount(), 8);
  EXPECT_EQ(anim.GetLayerIndex("Swing"), 7);
  EXPECT_EQ(anim.GetLayerName(7), "Swing");
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(0), 1.f);
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(7), 1.f);
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(3), 0.f);
  // Weights are held within 0 to 1, so 2 is stored as 1.
  anim.SetLayerWeight(3, 2.f);
  anim.SetLayerWeight(0, 0.f);  // the base layer stays at 1
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(3), 1.f);
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(0), 1.f);
  EXPECT_TRUE(anim.HasState(7, "swing2h 0"));
  EXPECT_FALSE(anim.HasState(0, "swing2h 0"));
}

TEST_F(AnimatorTest, ReactivationResetsUnlessStateIsKeptAndCopiesStartFresh) {
  anim.Play("Falling", 0, 0.3f);
  anim.SetInteger("telas", 1);
  // By default switching the object off and on puts both the states and the parameters back to
  // their starting values.
  hero.SetActive(false);
  hero.SetActive(true);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(anim.GetInteger("telas"), 0);

  // With this set, the same off and on keeps the state as well as the parameter.
  anim.keepAnimatorStateOnDisable = true;
  anim.Play("Falling", 0, 0.3f);
  anim.SetInteger("telas", 1);
  anim.SetLayerWeight(2, 0.5f);
  hero.SetActive(false);
  hero.SetActive(true);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Falling"));
  EXPECT_EQ(anim.GetInteger("telas"), 1);

  // The copy takes over parameter values and layer weights but not playback: the original is in
  // Falling while the copy begins in Idle.
  GameObject& copy = scene().Instantiate(hero);
  auto* copyAnim = copy.GetComponent<Animator>();
  EXPECT_TRUE(copyAnim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(copyAnim->GetInteger("telas"), 1);
  EXPECT_FLOAT_EQ(copyAnim->GetLayerWeight(2), 0.5f);
}

TEST(AnimatorHashTest, StableAndDistinct) {
  EXPECT_EQ(Animator::StringToHash("balanceo"), Animator::StringToHash("balanceo"));
  // One name is the beginning of the other, so the hash has to take in the whole string.
  EXPECT_NE(Animator::StringToHash("swing2h"), Animator::StringToHash("swing2h 0"));
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
}

}  // namespace
}  // namespace gw
