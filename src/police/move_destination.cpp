#include "police/move_destination.hpp"

#include <algorithm>

#include "platform/ai/ai_controller.hpp"
#include "platform/ai/self_destruct.hpp"
#include "platform/world.hpp"
#include "police/global_wanted.hpp"
#include "police/hero_finder.hpp"

namespace gw {

void MoveDestination::Start() {
  gameObject().tag = "Enemy";
  wanted = GetComponentInChildren<Wanted>(true);
  agent = GetComponent<NavMeshAgent>();
  rb = GetComponent<Rigidbody>();

  Random& rnd = world().random();
  NearPlayerPos = Vec3{rnd.Range(-3.f, 3.f), 0.f, rnd.Range(-3.f, 3.f)};
  distToSpawn += rnd.Range(-5.f, 5.f);
  if (NavMeshAgent* a = agent.get()) {
    // Stops short of the arrival radius, so an agent that reaches the end of its path
    // is always inside it.
    a->stoppingDistance = std::max(0.f, distToSpawn - 1.f);
    a->speed = rnd.Range(10.f, 15.f);
  }
  if (Rigidbody* body = rb.get()) {
    rbvalues = {body->mass, body->drag, body->angularDrag, body->useGravity};
    scene().Destroy(*body);
    rb = nullptr;
  }
  hasRb = false;

  // The first chase runs only now, with the random values in place.
  Chase();
  if (!arrived_) InvokeRepeating("Chase", 0.25f, 0.25f, [this] { Chase(); });
}

void MoveDestination::Chase() {
  if (arrived_) return;
  if (!goal) goal = FindHero(scene());
  GameObject* hero = goal.get();
  NavMeshAgent* a = agent.get();
  if (!hero) return;
  // The end of the previous path: an agent that stopped there with nothing left to
  // plan has come as near as the streets allow (the hero may stand on a roof).
  const bool agentStopped =
      a && a->hasPath() && !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
  const Vec3 target = hero->transform().position() + NearPlayerPos;
  lookdir = Vec3{target.x, 0.f, target.z};
  if (a && (!a->hasPath() || a->destination() != lookdir)) a->SetDestination(lookdir);
  distance = Distance(transform().position(), lookdir);
  if (distance <= distToSpawn || agentStopped) {
    AdRb();
    if (a) a->speed = 0.f;
    SpawnAgent();
  }
}

void MoveDestination::AdRb() {
  if (hasRb) return;
  Rigidbody& body = gameObject().AddComponent<Rigidbody>();
  body.mass = rbvalues.masa;
  body.drag = rbvalues.drag;
  body.angularDrag = rbvalues.angularDrag;
  body.useGravity = rbvalues.useGravity;
  body.constraints = RigidbodyConstraints::FreezeAll;
  rb = &body;
  hasRb = true;
}

void MoveDestination::SpawnAgent() {
  arrived_ = true;
  SpawnCops();
  CancelInvoke("Chase");
}

void MoveDestination::SpawnCops() {
  const Vec3 p = transform().position();
  const Vec3 r = transform().right();
  GlobalWanted* manager = GlobalWanted::instance;
  const Wanted* marker = wanted.get();
  if (manager && marker) {
    const Ref<GameObject>* templ = nullptr;
    std::vector<Ref<GameObject>>* list = nullptr;
    if (marker->type == Wanted::Enemy::copCar) {
      templ = &manager->cops;
      list = &manager->spawnedCops;
    } else if (marker->type == Wanted::Enemy::swatCar) {
      templ = &manager->swats;
      list = &manager->spawnedSwats;
    }
    if (templ && templ->get()) {
      for (Vec3 at : {p + 2.f * r, p - 2.f * r}) {
        GameObject& officer = scene().Instantiate(*templ->get(), at, kIdentity);
        // Sent for the hero: the officers know where he is and keep him as their
        // target for their whole life.
        if (auto* fighter = officer.GetComponentInChildren<AIController>(true))
          fighter->Engage(goal.get());
        officer.SetActive(true);
        list->emplace_back(&officer);
      }
    }
  }
  SelfDestruct* sd = GetComponent<SelfDestruct>();
  if (!sd) {
    sd = &gameObject().AddComponent<SelfDestruct>();
    sd->SetEnabled(false);
  }
  sd->delay = 5.f;
  sd->SetEnabled(true);
}

}  // namespace gw
