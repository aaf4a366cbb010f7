#include "platform/kit/off_screen_indicator.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/world.hpp"

namespace gw {

OffScreenIndicator& OffScreenIndicator::Of(World& world) {
  if (auto* existing = world.services().Get<OffScreenIndicator>()) return *existing;
  return world.services().Set(std::make_unique<OffScreenIndicator>());
}

void OffScreenTarget::OnEnable() {
  if (listed_) return;
  OffScreenIndicator::Of(world()).Add(*this);
  listed_ = true;
}

void OffScreenTarget::OnDisable() {
  if (!listed_) return;
  // The world's services outlive the scene, so the indicator is still there while
  // the scene is torn down.
  if (auto* indicator = world().services().Get<OffScreenIndicator>()) indicator->Remove(*this);
  listed_ = false;
}

OffScreenTarget* OffScreenIndicator::TargetOn(const GameObject& object) const noexcept {
  for (OffScreenTarget* t : targets_)
    if (&t->gameObject() == &object) return t;
  return nullptr;
}

IndicatorView OffScreenIndicator::View(const OffScreenTarget& target, const Camera& camera) {
  IndicatorView v;
  v.color = target.targetColor;
  const Vec3 p = camera.WorldToViewportPoint(target.transform().position());
  const bool inView = p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
  // Behind the camera the projected point is mirrored: turn it round so the arrow
  // points the way the player has to turn.
  float dx = p.x - 0.5f, dy = p.y - 0.5f;
  if (p.z < 0) {
    dx = -dx;
    dy = -dy;
  }
  v.angle = std::atan2(dy, dx) * kRad2Deg;
  if (inView) {
    v.kind = target.needBoxIndicator ? IndicatorView::Kind::Box : IndicatorView::Kind::None;
    v.viewport = p;
    return v;
  }
  v.kind = target.needArrowIndicator ? IndicatorView::Kind::Arrow : IndicatorView::Kind::None;
  // Push the direction out from the centre until it meets the edge of the view.
  const float scale = 0.5f / std::max({std::abs(dx), std::abs(dy), 1e-6f});
  v.viewport = Vec3{0.5f + dx * scale, 0.5f + dy * scale, p.z};
  return v;
}

}  // namespace gw
