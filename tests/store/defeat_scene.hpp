/*
 * Prepares a world in which killing the hero raises the defeat panel, with a video service ready
 * for the revive choice. SetUp wires DeathManager while the hero is switched off, then turns him
 * on. From then on Die deals the damage, the death callback passes it to DeathState, and PanelUp
 * reads the result. The death and wanted pointers are null until SetUp has run.
 */
#pragma once

// The hero with the defeat panel, the shock wave, the hospital on its own ground, a
// wanted manager, the focus handling and the rewarded-video service.

#include "core/startup/exit_game.hpp"
#include "hero/death_manager.hpp"
#include "hero/ragdoll_enemies.hpp"
#include "platform/ai/ragdoll.hpp"
#include "platform/ui/text.hpp"
#include "police/global_wanted.hpp"
#include "store/store_scene.hpp"

namespace gw::test {

inline const Vec3 kHospital{-199.51f, 0.2f, 538.61f};

class DefeatScene : public StoreScene {
 protected:
  void SetUp() override {
    // The box goes to y = 0.2 - 0.7 = -0.5 and is 1 high, so measured from its centre the top lies
    // at y = 0, just under kHospital.
    Box("HospitalGround", kHospital - Vec3{0, 0.7f, 0}, Vec3{40, 1, 40}, kLayerGround);
    GameObject& hospital = scene().Create("Hospital");
    scene().Create("HospitalSign", &hospital.transform());
    scene().Create("HospitalInterior", &hospital.transform()).SetActive(false);
    wanted = &scene().Create("Wanted").AddComponent<GlobalWanted>();
    scene().Create("ExitGame").AddComponent<ExitGame>();
    Build();
    GameObject& hero = *rig.hero;
    hero.SetActive(false);
    death = &hero.AddComponent<DeathManager>();
    death->panel = scene().Create("DefeatPanel");
    // Pointers to the fields, not copies, so that each new Text lands in DeathManager itself; as
    // children of the panel they hide with it.
    for (Ref<GameObject>* t : {&death->titleText, &death->descriptionText, &death->alertText,
                               &death->HospitalButtonText, &death->ReviveButtonText}) {
      GameObject& g = scene().Create("Text", &death->panel->transform());
      g.AddComponent<Text>();
      *t = g;
    }
    death->healthText = scene().Create("HealthText").AddComponent<Text>();
    GameObject& wave = scene().Create("ShockWave");
    wave.SetActive(false);
    wave.AddComponent<RagdollEnemies>().radius = 6.f;
    death->RagdollEnemiesObject = wave;
    hero.SetActive(true);
    // The scene binds the hero's death to the defeat state.
    cc().onDead.push_back([](HealthController&) {
      if (DeathManager::instance) DeathManager::instance->DeathState(true);
    });
    Frames(2);
    MakeAdmob();
  }
  void Die() {
    cc().TakeDamage(1000);
    Frame();
  }
  GameObject& Enemy(Vec3 at) {
    GameObject& e = Box("Enemy", at, Vec3{1, 2, 1}, 0);
    e.AddComponent<Ragdoll>();
    return e;
  }
  bool PanelUp() { return death->panel->activeSelf(); }

  DeathManager* death = nullptr;
  GlobalWanted* wanted = nullptr;
};

}  // namespace gw::test
