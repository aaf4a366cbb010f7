// The simple character controller: horizontal moves by velocity × frame time, gravity
// of its own until the ground is under its feet.
#include "platform/kit/character_controller.hpp"

#include <gtest/gtest.h>

#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

// Asks for the same velocity on every frame, as a game script would. It looks the controller up on
// its own object each time, so that object must carry one.
class Mover : public Behaviour {
 public:
  Vec3 velocity{0, 0, 0};
  void Update() override { GetComponent<CharacterController>()->SimpleMove(velocity); }
};

class CharacterControllerTest : public test::WorldTest {};

TEST_F(CharacterControllerTest, FallsOntoTheGroundThenWalksOnIt) {
  GameObject& ground = scene().Create("Ground");
  // A box one unit high centred at -0.5 has its top at y = 0, the height where the walker's feet
  // must stop.
  ground.transform().SetPosition(Vec3{0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = Vec3{100, 1, 100};
  GameObject& walker = scene().Create("Walker");
  walker.transform().SetPosition(Vec3{0, 5, 0});
  auto& cc = walker.AddComponent<CharacterController>();
  auto& mover = walker.AddComponent<Mover>();
  mover.velocity = Vec3{0, 7, 0};  // the vertical part is ignored

  Seconds(0.5);
  EXPECT_FALSE(cc.isGrounded());
  EXPECT_LT(walker.transform().position().y, 5.f);
  EXPECT_GT(walker.transform().position().y, 3.f) << "about 9.81 / 2 × 0.5² = 1.2 down";
  // Two seconds have now passed in all; a free fall of 5 units takes about 1.01 s.
  Seconds(1.5);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(walker.transform().position().y, 0.f, 1e-4f);

  mover.velocity = Vec3{16, 0, 0};
  const float x = walker.transform().position().x;
  Seconds(1.0);
  // The tolerance is one frame's travel at 60 frames per second, 16 / 60 = 0.27, plus rounding.
  EXPECT_NEAR(walker.transform().position().x - x, 16.f, 16.f / 60.f + 1e-3f);
  EXPECT_TRUE(cc.isGrounded());
}

}  // namespace
}  // namespace gw
