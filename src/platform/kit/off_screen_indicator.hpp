#pragma once

// The off-screen indicator: coloured markers that point at chosen scene objects. A
// target is a component (OffScreenTarget) that the game adds to an object at run time
// and removes again (Scene::Destroy(component)); while it is active and enabled it is
// listed by the world's OffScreenIndicator, which tells for a camera where its
// marker is drawn: a box over the object when it is in view, an arrow on the screen
// edge pointing towards it otherwise.
//
// Access: OffScreenIndicator::Of(world), kept in world.services(). Registering and
// leaving cost a list insert or erase; nothing runs per frame until a view is asked.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/ui/color.hpp"

namespace gw {

class Camera;
class World;

class OffScreenTarget : public Behaviour {
 public:
  OffScreenTarget() = default;
  // A copy is listed on its own once its object is active.
  OffScreenTarget(const OffScreenTarget& other)
      : Behaviour(other),
        targetColor(other.targetColor),
        needBoxIndicator(other.needBoxIndicator),
        needArrowIndicator(other.needArrowIndicator) {}

  // Colour of the box and the arrow.
  Color targetColor = Color::white();
  // Show a box over the object while it is in view.
  bool needBoxIndicator = true;
  // Show an arrow on the screen edge while it is out of view.
  bool needArrowIndicator = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listed_ = false;
};

// What the indicator draws for one target seen by one camera.
struct IndicatorView {
  enum class Kind {
    Box,    // the object is in view: a box over it
    Arrow,  // out of view: an arrow on the edge
    None,   // the marker of that kind is switched off on the target
  };
  Kind kind = Kind::None;
  // Viewport position of the marker (0..1; an arrow sits on the edge).
  Vec3 viewport{0, 0, 0};
  // Direction from the screen centre towards the object, in degrees counter-clockwise
  // from the right (0 = right, 90 = up).
  float angle = 0;
  Color color = Color::white();
};

class OffScreenIndicator {
 public:
  // The world's indicator (created on first use).
  [[nodiscard]] static OffScreenIndicator& Of(World& world);

  // The targets now shown, in the order they became active.
  [[nodiscard]] const std::vector<OffScreenTarget*>& targets() const noexcept { return targets_; }
  // The active target on that object, or null.
  [[nodiscard]] OffScreenTarget* TargetOn(const GameObject& object) const noexcept;
  // How the target's marker is drawn for the camera.
  [[nodiscard]] static IndicatorView View(const OffScreenTarget& target, const Camera& camera);

 private:
  friend class OffScreenTarget;
  void Add(OffScreenTarget& target) { targets_.push_back(&target); }
  void Remove(OffScreenTarget& target) { std::erase(targets_, &target); }
  std::vector<OffScreenTarget*> targets_;
};

}  // namespace gw
