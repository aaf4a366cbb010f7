/*
 * Keeps a per-world registry of named axes and mirrors their values into the world's input.
 * Registering and unregistering both put the input axis at 0, so no old value outlives its
 * control.
 */
#include "platform/kit/virtual_input.hpp"

#include "platform/world.hpp"

namespace gw {

void VirtualAxis::Update(float value) {
  value_ = value;
  world_->input().SetAxis(name_, value);
}

VirtualInput& VirtualInput::Of(World& world) {
  if (auto* existing = world.services().Get<VirtualInput>()) return *existing;
  world.services().Set<VirtualInput>(std::make_unique<VirtualInput>());
  return *world.services().Get<VirtualInput>();
}

VirtualAxis& VirtualInput::RegisterVirtualAxis(World& world, std::string_view name,
                                               bool matchWithInputManager) {
  auto axis = std::make_unique<VirtualAxis>(world, std::string(name), matchWithInputManager);
  // Stays valid after the move below, since only ownership changes hands.
  VirtualAxis& ref = *axis;
  // Replacing an entry destroys the earlier axis of that name, so references to it must not be
  // used afterwards.
  axes_.insert_or_assign(std::string(name), std::move(axis));
  world.input().SetAxis(name, 0);
  return ref;
}

void VirtualInput::UnRegisterVirtualAxis(World& world, std::string_view name) {
  auto it = axes_.find(name);
  if (it == axes_.end()) return;
  axes_.erase(it);
  world.input().SetAxis(name, 0);
}

bool VirtualInput::AxisExists(std::string_view name) const noexcept {
  return axes_.find(name) != axes_.end();
}

VirtualAxis* VirtualInput::FindAxis(std::string_view name) const noexcept {
  auto it = axes_.find(name);
  return it == axes_.end() ? nullptr : it->second.get();
}

}  // namespace gw
