#pragma once

// The virtual joystick layer: on-screen controls register named virtual axes and
// write their values into the world's input axes, where the character kit reads them.
// A registered axis remembers the last value its control wrote, so other code (the
// end of a zip) can give an axis back to the control that drives it.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace gw {

class World;

class VirtualAxis {
 public:
  VirtualAxis(World& world, std::string name, bool matchWithInputManager)
      : world_(&world), name_(std::move(name)), matchWithInputManager_(matchWithInputManager) {}
  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] bool matchWithInputManager() const noexcept { return matchWithInputManager_; }
  // The control's value: written to the world's input axis of the same name.
  void Update(float value);
  [[nodiscard]] float GetValue() const noexcept { return value_; }

 private:
  World* world_;
  std::string name_;
  bool matchWithInputManager_;
  float value_ = 0;
};

// The axes registered on one world (a world service, created on first use).
class VirtualInput {
 public:
  // The registry of this world.
  static VirtualInput& Of(World& world);

  // Registers an axis; a second registration of a name replaces the first (and
  // returns the new one). The world's axis starts at 0.
  VirtualAxis& RegisterVirtualAxis(World& world, std::string_view name,
                                   bool matchWithInputManager = true);
  // Removes an axis and sets the world's axis of that name back to 0; an unknown
  // name is ignored.
  void UnRegisterVirtualAxis(World& world, std::string_view name);
  [[nodiscard]] bool AxisExists(std::string_view name) const noexcept;
  // The registered axis, or null.
  [[nodiscard]] VirtualAxis* FindAxis(std::string_view name) const noexcept;

 private:
  std::map<std::string, std::unique_ptr<VirtualAxis>, std::less<>> axes_;
};

}  // namespace gw
