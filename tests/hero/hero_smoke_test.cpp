/*
 * Runs the assembled hero through standing, a second of walking and one jump, as a quick check
 * that the rig works at all.
 */
#include "hero/hero_scene.hpp"

namespace gw::test {
namespace {

class HeroSmoke : public HeroScene {};

TEST_F(HeroSmoke, StandsWalksAndJumps) {
  Build();
  EXPECT_TRUE(cc().isGrounded());
  EXPECT_NEAR(pos().y, 0.f, 0.05f);
  world.input().SetAxis("Vertical", 1.f);
  Seconds(1);
  world.input().SetAxis("Vertical", 0.f);
  EXPECT_GT(pos().z, 3.f);
  Tap("Jump");
  EXPECT_FALSE(cc().isGrounded());
  Seconds(2);
  EXPECT_TRUE(cc().isGrounded());
}

}  // namespace
}  // namespace gw::test
