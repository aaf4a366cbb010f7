/*
 * Finds which 2D shapes overlap in each fixed step and tells both objects when an overlap begins
 * or ends. A collider enters the list through OnEnable and drops out through Leave, and the first
 * use of Of hooks Simulate into the world's fixed steps. Simulate sweeps along x for candidate
 * pairs, tests them with Overlap, and compares the sorted result with the pairs kept from the step
 * before. The differences become events, which are sent after the pair list is up to date, so
 * handlers may enable or disable colliders.
 */
#include "platform/physics/physics_2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace gw {

namespace {
// Marks that the world already steps its 2D physics.
struct Stepper2DMark {};

Vec2 ScaleXY(const Component& c) noexcept {
  const Vec3 s = c.gameObject().transform().lossyScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}
}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
  Physics2D::Of(world()).Register(*this);
}
void Collider2D::OnDisable() {
  Leave();
}
void Collider2D::OnDestroy() {
  Leave();
}
void Collider2D::Leave() {
  // OnDisable and OnDestroy may both arrive for one collider, and the flag makes the second a
  // no-op. Find is used rather than Of so that leaving does not create a Physics2D.
  if (!registered_) return;
  if (Physics2D* p = Physics2D::Find(world())) p->Unregister(*this);
  registered_ = false;
}

Vec2 Collider2D::worldCenter() const noexcept {
  const Transform& t = gameObject().transform();
  const Vec3 p = t.TransformPoint(Vec3{offset.x, offset.y, 0});
  return {p.x, p.y};
}

Vec2 CircleCollider2D::halfExtents() const noexcept {
  const float r = worldRadius();
  return {r, r};
}
// A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale (2, 3)
// gives 1.5.
float CircleCollider2D::worldRadius() const noexcept {
  const Vec2 s = ScaleXY(*this);
  return radius * std::max(s.x, s.y);
}
Vec2 BoxCollider2D::halfExtents() const noexcept {
  const Vec2 s = ScaleXY(*this);
  return {size.x * s.x * 0.5f, size.y * s.y * 0.5f};
}

Physics2D& Physics2D::Of(World& world) {
  if (Physics2D* p = world.services().Get<Physics2D>()) return *p;
  Physics2D& p = world.services().Set(std::make_unique<Physics2D>(world));
  // The stepper looks the service up again on each step instead of capturing it, and the mark
  // keeps a second stepper from being added if Of has to create the service again.
  if (!world.services().Get<Stepper2DMark>()) {
    world.services().Set(std::make_unique<Stepper2DMark>());
    World* w = &world;
    world.AddFixedStepper([w](float) {
      if (Physics2D* ph = Find(*w)) ph->Simulate();
    });
  }
  return p;
}

Physics2D* Physics2D::Find(World& world) noexcept {
  return world.services().Get<Physics2D>();
}

void Physics2D::Register(Collider2D& c) {
  if (c.registered_) return;
  c.registered_ = true;
  // A collider that is disabled and enabled again gets a new, higher number, so it moves to the
  // end of the pair order.
  c.order_ = nextOrder_++;
  colliders_.push_back(&c);
}

void Physics2D::Unregister(Collider2D& c) {
  std::erase(colliders_, &c);
  // Removing elements leaves pairs_ sorted, which the merge in Simulate depends on.
  std::erase_if(pairs_, [&c](const auto& p) { return p.first == &c || p.second == &c; });
}

bool Physics2D::Overlap(const Collider2D& a, const Collider2D& b) noexcept {
  const Vec2 ca = a.worldCenter(), cb = b.worldCenter();
  const float ra = a.worldRadius(), rb = b.worldRadius();
  // The sign of worldRadius tells the shapes apart: zero or more is a circle, negative is a box.
  if (ra >= 0 && rb >= 0) {
    const float dx = ca.x - cb.x, dy = ca.y - cb.y, r = ra + rb;
    return dx * dx + dy * dy <= r * r;
  }
  if (ra < 0 && rb < 0) {
    const Vec2 ha = a.halfExtents(), hb = b.halfExtents();
    return std::fabs(ca.x - cb.x) <= ha.x + hb.x && std::fabs(ca.y - cb.y) <= ha.y + hb.y;
  }
  // A circle against a box: the box point nearest the circle's centre.
  const Vec2 cc = ra >= 0 ? ca : cb, bc = ra >= 0 ? cb : ca;
  const float r = ra >= 0 ? ra : rb;
  const Vec2 h = ra >= 0 ? b.halfExtents() : a.halfExtents();
  // Clamping gives the nearest box point. For a box at x 0 with half width 1 and a circle centred
  // at x 3, nx is 1 and dx is 2, so at equal y a radius of 2 just touches.
  const float nx = std::clamp(cc.x, bc.x - h.x, bc.x + h.x);
  const float ny = std::clamp(cc.y, bc.y - h.y, bc.y + h.y);
  const float dx = cc.x - nx, dy = cc.y - ny;
  return dx * dx + dy * dy <= r * r;
}

void Physics2D::Simulate() {
  // Sort and sweep along x: only colliders whose x ranges meet are tested.
  sweep_.clear();
  for (Collider2D* c : colliders_) {
    const Vec2 center = c->worldCenter(), h = c->halfExtents();
    sweep_.push_back({c, center.x - h.x, center.x + h.x});
  }
  std::sort(sweep_.begin(), sweep_.end(), [](const Entry& a, const Entry& b) {
    return a.minX != b.minX ? a.minX < b.minX : a.collider->order_ < b.collider->order_;
  });
  nextPairs_.clear();
  for (std::size_t i = 0; i < sweep_.size(); ++i) {
    // Entries are sorted by minX, so the first one starting past maxX ends the search. With ranges
    // [0, 2], [1, 3] and [4, 5], the first is paired with the second and stops at the third.
    for (std::size_t j = i + 1; j < sweep_.size() && sweep_[j].minX <= sweep_[i].maxX; ++j) {
      Collider2D* a = sweep_[i].collider;
      Collider2D* b = sweep_[j].collider;
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject()) continue;
      if (!Overlap(*a, *b)) continue;
      // Sweep order changes as shapes move. Putting the lower number first gives a pair the same
      // form in every step, so the merge can recognise it.
      if (b->order_ < a->order_) std::swap(a, b);
      nextPairs_.emplace_back(a, b);
    }
  }
  const auto byOrder = [](const auto& x, const auto& y) {
    return x.first->order_ != y.first->order_ ? x.first->order_ < y.first->order_
                                              : x.second->order_ < y.second->order_;
  };
  std::sort(nextPairs_.begin(), nextPairs_.end(), byOrder);
  // The events of this step, worked out before any handler runs.
  struct Event {
    Collider2D* a;
    Collider2D* b;
    bool enter;
  };
  std::vector<Event> events;
  std::size_t i = 0, j = 0;
  // Both lists are sorted alike, so one merge finds the changes. With old pairs (1,2), (1,4) and
  // new pairs (1,2), (2,3), the shared pair is skipped, (1,4) becomes an exit and (2,3) an enter.
  while (i < pairs_.size() || j < nextPairs_.size()) {
    if (j == nextPairs_.size() || (i < pairs_.size() && byOrder(pairs_[i], nextPairs_[j]))) {
      events.push_back({pairs_[i].first, pairs_[i].second, false});
      ++i;
    } else if (i == pairs_.size() || byOrder(nextPairs_[j], pairs_[i])) {
      events.push_back({nextPairs_[j].first, nextPairs_[j].second, true});
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  // Swapped before any handler runs, so that an Unregister made by a handler removes its pairs
  // from the list the next step compares against.
  std::swap(pairs_, nextPairs_);
  if (events.empty()) return;
  const auto send = [](Collider2D& to, Collider2D& other, bool enter) {
    // Checked before the first handler and again after each one, because a handler may disable
    // either collider or deactivate the receiving object.
    if (!to.registered_ || !other.registered_) return;
    GameObject& g = to.gameObject();
    if (!g.activeInHierarchy()) return;
    // By index: a handler may add components.
    for (std::size_t k = 0; k < g.components().size(); ++k) {
      Behaviour* b = AsBehaviour(*g.components()[k]);
      if (!b || !b->Hears(enter ? Behaviour::kHookTriggerEnter2D : Behaviour::kHookTriggerExit2D))
        continue;
      if (enter)
        b->OnTriggerEnter2D(other);
      else
        b->OnTriggerExit2D(other);
      if (!to.registered_ || !other.registered_ || !g.activeInHierarchy()) return;
    }
  };
  for (const Event& e : events) {
    // The trigger's side hears first.
    Collider2D* first = e.a->isTrigger ? e.a : e.b;
    Collider2D* second = first == e.a ? e.b : e.a;
    send(*first, *second, e.enter);
    send(*second, *first, e.enter);
  }
}

}  // namespace gw
