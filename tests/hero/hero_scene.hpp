#pragma once

// A small test world for the hero: flat ground, the assembled hero rig and a player
// state with medkits, plus helpers to add walls and to drive virtual buttons.

#include <string>

#include "core/player_inventory.hpp"
#include "hero/balanceo_system.hpp"
#include "hero/buttons_ui.hpp"
#include "hero/hero_rig.hpp"
#include "hero/hero_special_attack.hpp"
#include "hero/hook_system.hpp"
#include "hero/touch_joystick.hpp"
#include "platform/animator/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/screen.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {

class HeroScene : public WorldTest {
 protected:
  HeroScene() {
    Screen::Reset();
    Box("Ground", Vec3{0, -0.5f, 0}, Vec3{800, 1, 800}, kLayerGround);
    GameObject& state = scene().Create("PlayerState");
    inventory = &state.AddComponent<PlayerInventory>();
    inventory->medkit = Medkit{3, 3, 10.f};
  }

  // Builds the hero and lets the first frames run (set-up sequences, landing).
  void Build(HeroRigOptions options = {}) {
    rig = BuildHeroRig(scene(), options);
    Frames(10);
  }

  GameObject& Box(const std::string& name, Vec3 center, Vec3 size, int layer) {
    GameObject& g = scene().Create(name, Tag{"Untagged"}, Layer{layer});
    g.transform().SetPosition(center);
    g.AddComponent<BoxCollider>().size = size;
    return g;
  }

  // A trigger volume (no body: it reports what moves into it).
  GameObject& Trigger(const std::string& name, Vec3 center, Vec3 size,
                      Transform* parent = nullptr) {
    GameObject& g = scene().Create(name, parent);
    g.transform().SetPosition(center);
    auto& box = g.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return g;
  }

  // One frame with the button pressed, then one with it released.
  void Tap(const std::string& button) {
    world.input().PressButton(button);
    Frame();
    world.input().ReleaseButton(button);
    Frame();
  }
  void Step() { Frame(); }

  ThirdPersonController& cc() { return *rig.controller; }
  BalanceoSystem& swing() { return *rig.balanceo; }
  HookSystem& hook() { return *rig.hook; }
  SpecialAttack& special() { return *rig.special; }
  ButtonsUI& ui() { return *rig.buttons; }
  Animator& anim() { return *rig.animator; }
  Rigidbody& body() { return *cc().rigidbody(); }
  Vec3 pos() { return rig.hero->transform().position(); }
  bool Visible(const Ref<CanvasGroup>& g) { return g && g->alpha == 1.f && g->interactable; }

  // Points the camera (and the hero) along yaw / pitch and stops the rig from
  // turning it, so searches along the view are exact.
  void Look(float pitch, float yaw, float sensorHeight = 1.6f) {
    rig.cameraRig->SetEnabled(false);
    rig.camera->transform().SetRotation(Euler(pitch, yaw, 0));
    rig.camera->transform().SetPosition(pos() + Vec3{0, sensorHeight, 0});
    if (rig.cameraRig->hookSensor)
      rig.cameraRig->hookSensor->transform().SetPosition(pos() + Vec3{0, sensorHeight, 0});
    rig.hero->transform().SetRotation(Euler(0, yaw, 0));
  }

  PlayerInventory* inventory = nullptr;
  HeroRig rig;
};

}  // namespace gw::test
