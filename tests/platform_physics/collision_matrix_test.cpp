// The layer collision matrix: layers that ignore each other make no trigger pairs and
// no contacts, while queries still see both; a layer or trigger flag changed at run
// time is seen by the next step and the next query.

#include "physics_scene.hpp"

namespace gw::test {
namespace {

constexpr int kGroundLayer = 0;
constexpr int kWalkerLayer = 9;
constexpr int kOtherLayer = 10;

class CollisionMatrix : public PhysicsTest {
 protected:
  std::vector<std::string> log;
  GameObject* ground = nullptr;
  GameObject* walker = nullptr;
  GameObject* ball = nullptr;

  // Ground at y < 0; a walker's trigger box (kinematic body) standing in it at x = 5; a
  // ball on a dynamic body resting on it at x = -5, both on the walker layer.
  void Build() {
    ground = &Ground();
    walker = &Box("Walker", {5, 0, 0}, {1, 1, 1}, kWalkerLayer);
    walker->GetComponent<Collider>()->isTrigger = true;
    Body(*walker, false).isKinematic = true;
    walker->AddComponent<EventRecorder>(&log);
    ball = &Sphere("Ball", {-5, 0.5f, 0}, 0.5f, kWalkerLayer);
    Body(*ball);
    ball->AddComponent<EventRecorder>(&log);
  }
  bool Logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // The collider a ray straight down at (x, z) hits first, or "" for none.
  std::string Down(float x, int mask = Physics::AllLayers,
                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!physics().Raycast({x, 10, 0}, {0, -1, 0}, hit, 100.f, mask, q)) return "";
    return hit.collider->gameObject().name;
  }
};

TEST_F(CollisionMatrix, IgnoredLayersMakeNoPairsAndQueriesStillSeeBoth) {
  struct Case {
    bool ignore;
    bool walkerEntersGround;
    bool ballRests;
  };
  for (const Case& c : {Case{false, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(c.ignore ? "ignored" : "touching");
    if (ground) {
      for (GameObject* g : {ground, walker, ball}) scene().Destroy(*g);
      Frame();
    }
    log.clear();
    physics().IgnoreLayerCollision(kWalkerLayer, kGroundLayer, c.ignore);
    EXPECT_EQ(physics().GetIgnoreLayerCollision(kGroundLayer, kWalkerLayer), c.ignore);
    Build();
    Steps(50);
    EXPECT_EQ(Logged("Enter Walker Ground"), c.walkerEntersGround);
    EXPECT_EQ(Logged("Collision Ball Ground"), c.ballRests);
    float y = ball->transform().position().y;
    if (c.ballRests) {
      EXPECT_NEAR(y, 0.5f, 0.02f);
    } else {
      EXPECT_LT(y, -1.f);  // fell through
    }
    // Queries do not read the matrix: the ground and the walker are found either way.
    EXPECT_EQ(Down(0), "Ground");
    EXPECT_EQ(Down(5), "Walker");
    EXPECT_EQ(Down(5, LayerMask::GetMask({kGroundLayer})), "Ground");
    EXPECT_EQ(Down(5, Physics::AllLayers, QueryTriggerInteraction::Ignore), "Ground");
    EXPECT_EQ(physics().OverlapSphere({5, 0, 0}, 0.1f).size(), 2u);
  }
}

TEST_F(CollisionMatrix, ALayerChangedAtRunTimeCountsAtTheNextStepAndQuery) {
  physics().IgnoreLayerCollision(kWalkerLayer, kGroundLayer);
  Build();
  Steps(3);
  EXPECT_FALSE(Logged("Enter Walker Ground"));
  EXPECT_EQ(Down(5, LayerMask::GetMask({kOtherLayer})), "") << "nothing on that layer yet";

  walker->SetLayer(kOtherLayer);
  EXPECT_EQ(Down(5, LayerMask::GetMask({kOtherLayer})), "Walker");
  EXPECT_EQ(Down(5, LayerMask::GetMask({kWalkerLayer})), "");
  log.clear();
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Enter Walker Ground"}));
  log.clear();
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Stay Walker Ground"}));

  // Back on an ignored layer: the pair ends as if they had parted.
  walker->SetLayer(kWalkerLayer);
  log.clear();
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Exit Walker Ground"}));
  log.clear();
  Steps(5);
  EXPECT_TRUE(log.empty());

  // A static collider without a body: its layer and trigger flag reach the queries
  // without any sync.
  GameObject& sign = Box("Sign", {20, 1, 0}, {1, 1, 1}, kGroundLayer);
  auto side = [this](int mask, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    return physics().Raycast({10, 1, 0}, {1, 0, 0}, hit, 50.f, mask, q) &&
           hit.collider->gameObject().name == "Sign";
  };
  EXPECT_TRUE(side(LayerMask::GetMask({kGroundLayer})));
  sign.SetLayer(kOtherLayer);
  EXPECT_FALSE(side(LayerMask::GetMask({kGroundLayer})));
  EXPECT_TRUE(side(LayerMask::GetMask({kOtherLayer})));
  sign.GetComponent<Collider>()->isTrigger = true;
  EXPECT_FALSE(side(Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(side(Physics::AllLayers, QueryTriggerInteraction::Collide));
  sign.GetComponent<Collider>()->isTrigger = false;
  EXPECT_TRUE(side(Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

}  // namespace
}  // namespace gw::test
