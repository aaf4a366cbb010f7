#include "loot/respawn_furniture.hpp"

#include <algorithm>

#include "platform/physics/physics.hpp"
#include "platform/world.hpp"

namespace gw {

void RespawnFurniture::Awake() {
  // The engine's sources have no roll-off or Doppler settings: a plain source that
  // waits to be played.
  AudioSource& source = gameObject().AddComponent<AudioSource>();
  source.playOnAwake = false;
  audioSource = &source;
  // Case-sensitive on purpose: the prop names of the city use these spellings.
  metal_ = gameObject().name.find("Light") != std::string::npos ||
           gameObject().name.find("hydrant") != std::string::npos;
  rbMass = metal_ ? 200 : 100;
  source.clip = metal_ ? metalClip : otherClip;
}

void RespawnFurniture::Start() {
  // Clips may be given after the object was made: take the right one again.
  if (AudioSource* source = audioSource.get()) source->clip = metal_ ? metalClip : otherClip;
  col.clear();
  for (Collider* c : gameObject().GetComponents<Collider>()) {
    c->isTrigger = true;
    col.emplace_back(c);
  }
  startPos = transform().position();
  startRot = transform().rotation();
}

void RespawnFurniture::OnTriggerEnter(Collider& other) {
  if (isTriggered || !other.CompareTag("Player")) return;
  Rigidbody& body = gameObject().AddComponent<Rigidbody>();
  body.mass = static_cast<float>(rbMass);
  rb = &body;
  for (const Ref<Collider>& c : col)
    if (Collider* collider = c.get()) collider->isTrigger = false;
  isTriggered = true;
}

void RespawnFurniture::OnCollisionEnter(const Collision& collision) {
  if (isBroken || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  // The speed of whatever hit the prop, taken at impact (the prop itself was at rest).
  const float speed = Magnitude(collision.relativeVelocity);
  if (AudioSource* source = audioSource.get()) source->volume = std::max(0.3f, speed / 10.f);
  isBroken = true;
}

void RespawnFurniture::FixedUpdate() {
  if (isBroken && !hasBroken) {
    hasBroken = true;
    if (AudioSource* source = audioSource.get()) source->Play();
    StartSequence(Respawn());
  }
}

RespawnFurniture::Phase RespawnFurniture::phase() const noexcept {
  if (timed_ != Phase::Standing) return timed_;
  if (isTriggered) return isBroken ? Phase::Broken : Phase::Knocked;
  return Phase::Standing;
}

Sequence RespawnFurniture::Respawn() {
  timed_ = Phase::Broken;
  nextChangeAt_ = world().time().time + respawnTime / 3.f;
  co_await WaitForSeconds{respawnTime / 3.f};
  timed_ = Phase::Sinking;
  nextChangeAt_ = 0;
  for (const Ref<Collider>& c : col)
    if (Collider* collider = c.get()) collider->SetEnabled(false);
  // A body at rest sleeps; without its colliders nothing would wake it to fall.
  if (Rigidbody* body = rb.get()) body->WakeUp();
  const double sinkUntil = world().time().time + maxSinkTime;
  while (transform().position().y > -50.f && world().time().time < sinkUntil) co_await NextFrame{};
  if (Rigidbody* body = rb.get()) scene().Destroy(*body);
  rb = nullptr;
  timed_ = Phase::Gone;
  nextChangeAt_ = world().time().time + respawnTime * 2.f / 3.f;
  co_await WaitForSeconds{respawnTime * 2.f / 3.f};
  timed_ = Phase::Standing;
  nextChangeAt_ = 0;
  isTriggered = false;
  for (const Ref<Collider>& c : col)
    if (Collider* collider = c.get()) {
      collider->isTrigger = true;
      collider->SetEnabled(true);
    }
  transform().SetPosition(startPos);
  transform().SetRotation(startRot);
  for (const Ref<Collider>& c : col)
    if (Collider* collider = c.get()) collider->SyncTransform();
  isBroken = false;
  hasBroken = false;
}

}  // namespace gw
