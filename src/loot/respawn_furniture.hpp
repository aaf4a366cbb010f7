#pragma once

// Street furniture (lamp posts, hydrants, benches): fixed until the hero runs into it,
// then a physics object he knocks over with a crash, which later sinks through the
// ground and comes back at its place, ready to be knocked over again.
//
// Life: Standing (colliders are triggers) → Triggered (rigid body, solid) → Broken
// (crash played; respawnTime/3 later the colliders turn off and it falls to −50,
// bounded in time) → Standing again respawnTime·2/3 later.

#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/behaviour.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace gw {

class RespawnFurniture : public Behaviour {
 public:
  AudioClip metalClip;
  AudioClip otherClip;
  Ref<AudioSource> audioSource;
  Vec3 startPos{0.f};
  Quat startRot{1, 0, 0, 0};
  Ref<Rigidbody> rb;
  std::vector<Ref<Collider>> col;
  int rbMass = 100;
  float respawnTime = 30.f;
  bool isBroken = false;
  bool isTriggered = false;
  bool hasBroken = false;
  bool isStarted = false;
  // Longest wait, in game seconds, for the knocked prop to sink below −50.
  float maxSinkTime = 10.f;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  [[nodiscard]] bool isMetal() const noexcept { return metal_; }

  // Where the prop is in its life, for displays: standing, knocked (a physics body,
  // not yet broken), broken (waiting to sink), sinking, gone (below the ground, waiting
  // to come back); and the game time of its next timed change (broken: the start of
  // the sinking; gone: the respawn), 0 in the other phases.
  enum class Phase { Standing, Knocked, Broken, Sinking, Gone };
  [[nodiscard]] Phase phase() const noexcept;
  [[nodiscard]] double nextChangeAt() const noexcept { return nextChangeAt_; }

 private:
  Sequence Respawn();
  bool metal_ = false;
  // Set by the respawn sequence while it runs.
  Phase timed_ = Phase::Standing;
  double nextChangeAt_ = 0;
};

}  // namespace gw
