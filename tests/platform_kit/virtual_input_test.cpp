/*
 * Registers a virtual axis, writes through it and removes it, checking that the world's own input
 * follows each step and that a world has a single VirtualInput.
 */
#include "platform/kit/virtual_input.hpp"

#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class VirtualInputTest : public WorldTest {};

TEST_F(VirtualInputTest, RegisteredAxesWriteTheWorldsAxesAndUnregisterToZero) {
  VirtualInput& vi = VirtualInput::Of(world);
  EXPECT_EQ(&vi, &VirtualInput::Of(world));
  VirtualAxis& v = vi.RegisterVirtualAxis(world, "Vertical");
  v.Update(0.75f);
  // 0.75 is exact in a float, so plain equality holds.
  EXPECT_EQ(world.input().GetAxis("Vertical"), 0.75f);
  EXPECT_EQ(vi.FindAxis("Vertical")->GetValue(), 0.75f);
  vi.UnRegisterVirtualAxis(world, "Vertical");
  EXPECT_FALSE(vi.AxisExists("Vertical"));
  EXPECT_EQ(world.input().GetAxis("Vertical"), 0.f);
  vi.UnRegisterVirtualAxis(world, "Vertical");  // twice is harmless
  EXPECT_EQ(vi.FindAxis("Vertical"), nullptr);
}

}  // namespace
}  // namespace gw::test
