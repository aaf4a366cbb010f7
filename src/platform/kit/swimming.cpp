/*
 * Trigger events only collect candidate water volumes; each question about swimming is then
 * answered by testing those candidates against the character's present position.
 */
#include "platform/kit/swimming.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace gw {

void Swimming::OnTriggerEnter(Collider& other) {
  if (!other.isTrigger || !other.gameObject().CompareTag(kWaterTag)) return;
  // Stay events come through here too, so a volume already listed must not be added again.
  for (const Ref<Collider>& w : waters_)
    if (w.get() == &other) return;
  waters_.emplace_back(&other);
}

void Swimming::OnTriggerExit(Collider& other) {
  std::erase_if(waters_, [&other](const Ref<Collider>& w) { return !w || w.get() == &other; });
}

const Collider* Swimming::Water() const {
  const Vec3 body = transform().position() + Vec3{0, 0.5f, 0};
  const Collider* best = nullptr;
  for (const Ref<Collider>& w : waters_) {
    const Collider* c = w.get();
    if (!c || !c->isActiveAndEnabled() || !c->bounds().Contains(body)) continue;
    // Where volumes overlap, the highest top wins: with tops at 3 and 5 and the feet at 2, a head
    // at 3.6 is under water.
    if (!best || c->bounds().max().y > best->bounds().max().y) best = c;
  }
  return best;
}

bool Swimming::isSwimming() const {
  return Water() != nullptr;
}

bool Swimming::isUnderWater() const {
  const Collider* w = Water();
  return w && transform().position().y + headHeight < w->bounds().max().y;
}

float Swimming::waterLevel() const {
  const Collider* w = Water();
  return w ? w->bounds().max().y : 0.f;
}

}  // namespace gw
