#pragma once

// Scene builders and an event recorder shared by the physics tests.

#include <string>
#include <vector>

#include "platform/physics/physics.hpp"
#include "platform/world.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {

// Writes every trigger and collision event its object receives into a shared log as
// "<Kind> <this object> <other collider's object>".
class EventRecorder : public Behaviour {
 public:
  explicit EventRecorder(std::vector<std::string>* log = nullptr) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
  void OnTriggerStay(Collider& other) override { Write("Stay", other); }
  void OnTriggerExit(Collider& other) override { Write("Exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Write("Collision", *c.collider);
    last = c;
    ++collisions;
  }
  Collision last;
  int collisions = 0;

 private:
  void Write(const char* kind, Collider& other) {
    if (log_)
      log_->push_back(std::string(kind) + " " + gameObject().name + " " + other.gameObject().name);
  }
  std::vector<std::string>* log_;
};

class PhysicsTest : public WorldTest {
 protected:
  Physics& physics() { return Physics::Of(world); }

  GameObject& Box(std::string_view name, Vec3 pos, Vec3 size = {1, 1, 1}, int layer = 0) {
    GameObject& g = scene().Create(name, Tag{"Untagged"}, Layer{layer});
    g.transform().SetPosition(pos);
    g.AddComponent<BoxCollider>().size = size;
    return g;
  }
  GameObject& Sphere(std::string_view name, Vec3 pos, float radius = 0.5f, int layer = 0) {
    GameObject& g = scene().Create(name, Tag{"Untagged"}, Layer{layer});
    g.transform().SetPosition(pos);
    g.AddComponent<SphereCollider>().radius = radius;
    return g;
  }
  GameObject& Capsule(std::string_view name, Vec3 pos, float radius, float height,
                      int direction = 1) {
    GameObject& g = scene().Create(name);
    g.transform().SetPosition(pos);
    auto& c = g.AddComponent<CapsuleCollider>();
    c.radius = radius;
    c.height = height;
    c.direction = direction;
    return g;
  }
  // A ground slab whose top face is at y = 0.
  GameObject& Ground(float half = 50.f) {
    return Box("Ground", {0, -0.5f, 0}, {2 * half, 1, 2 * half});
  }
  Rigidbody& Body(GameObject& g, bool gravity = true) {
    auto& rb = g.AddComponent<Rigidbody>();
    rb.useGravity = gravity;
    return rb;
  }
  // Frames of exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Frame(world.time().fixedDeltaTime);
  }
};

}  // namespace gw::test
