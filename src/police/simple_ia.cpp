#include "police/simple_ia.hpp"

#include "platform/kit/health_controller.hpp"
#include "platform/world.hpp"
#include "police/spawner_simple_ia.hpp"

namespace gw {

void SimpleIA::Initiate() {
  anim = GetComponent<Animator>();
  agent = GetComponent<NavMeshAgent>();
  inverse = world().random().Range(0, 2) == 1;
  GetPoints();
  initiated_ = true;
  // A walker dies with the health on its body.
  if (auto* health = GetComponentInParent<HealthController>()) {
    Ref<SimpleIA> self(this);
    health->onDead.push_back([self](HealthController&) {
      if (SimpleIA* w = self.get()) w->Destroy();
    });
  }
  GoToNextPoint();
}

void SimpleIA::GetPoints() {
  points.clear();
  if (WaypointArea* area = waypoint.get()) points = area->waypoints;
}

void SimpleIA::GoToNextPoint() {
  if (dead_ || isGoing) return;
  needsTarget_ = true;
  // Refused while hidden: OnEnable picks the target up once the area is shown.
  if (!gameObject().activeInHierarchy()) return;
  // On the mesh the choice needs no wait: made at once, as the sequence would.
  if (!agent || agent->isOnNavMesh()) {
    PickTarget();
    return;
  }
  going = StartSequence(ChooseTarget());
}

Sequence SimpleIA::ChooseTarget() {
  isGoing = true;
  while (agent && !agent->isOnNavMesh()) co_await WaitForFixedUpdate{};
  PickTarget();
}

void SimpleIA::PickTarget() {
  isGoing = false;
  needsTarget_ = false;
  NavMeshAgent* a = agent.get();
  const int last = static_cast<int>(points.size()) - 1;
  // Fewer than two waypoints: nowhere to walk to.
  if (!a || last < 1) return;
  Random& rnd = world().random();
  a->speed = normalSpeed * rnd.Range(0.45f, 0.75f);
  inverse = rnd.Range(0, 2) == 1;
  if (destPoint <= 0) inverse = false;
  if (destPoint >= last) inverse = true;
  destPoint += inverse ? -1 : 1;
  if (destPoint < 0) destPoint = 0;
  if (destPoint > last) destPoint = last;
  waypointDist = 1.f;
  a->SetDestination(points[destPoint].position);
}

void SimpleIA::OnEnable() {
  if (initiated_ && !dead_ && needsTarget_ && !isGoing) GoToNextPoint();
}

void SimpleIA::OnDisable() {
  // Hiding the area stops the target choice; it starts again when shown.
  isGoing = false;
}

void SimpleIA::FixedUpdate() {
  if (dead_ || !initiated_) return;
  NavMeshAgent* a = agent.get();
  if (!a || !a->isOnNavMesh()) return;
  if (Animator* animator = anim.get()) animator->SetFloat("Blend", a->speed * 0.5f);
  if (!a->pathPending() && a->remainingDistance() <= waypointDist) GoToNextPoint();
}

void SimpleIA::Destroy() {
  if (dead_) return;
  dead_ = true;
  StopSequence(going);
  isGoing = false;
  if (NavMeshAgent* a = agent.get()) a->speed = 0.f;
  ReleaseSlot();
  scene().Destroy(gameObject(), 5.f);
}

void SimpleIA::OnDestroy() {
  ReleaseSlot();
}

void SimpleIA::ReleaseSlot() {
  if (slotReleased_) return;
  slotReleased_ = true;
  if (SpawnerSimpleIA* s = spawnerSimpleIA.get()) s->RemoveSpawn(spawnerID);
}

}  // namespace gw
