#pragma once

// The pickups of defeated enemies and their notices: creates pickups at a position
// (the drop roll of the wanted subsystem reads the chances held here), shows one
// notice line per collected pickup ("+ amount" and an icon) and plays the pickup
// sound. Lines and pickups are pooled.
//
// Notices: each line stays textInScreen seconds of real time, and textInScreen grows
// by addedTime for every line on screen (a lone line 2.0 s, the next 2.75 s, …),
// shrinking back as each leaves. Lines cut off by the panel's deactivation go back to
// the pool at once and the base lifetime is restored.

#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace gw {

class LootIncomingPanel : public Behaviour {
 public:
  static inline LootIncomingPanel* instance = nullptr;

  Ref<AudioSource> audioSource;
  AudioClip lootClip;
  Ref<GameObject> TextLootIncomingPrefab;
  Ref<GameObject> LootItemPrefab;
  // The on-screen list of notices.
  Ref<GameObject> content;
  Ref<GameObject> firstParentText;
  Ref<GameObject> firstParentHealEffect;
  // Non-static objects with these tags do not stop a falling pickup.
  std::vector<std::string> tagObstacles;
  float dropDineros = 0.f;
  float dropMedikits = 0.f;
  float dropAmmo = 0.f;
  std::vector<float> dropAmmoType;
  int avgDineros = 0;
  int avgMedikits = 1;
  std::vector<int> avgAmmo;
  float textInScreen = 1.25f;
  float addedTime = 0.75f;
  Ref<GameObject> medkitHealingEffect;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Drops a pickup of that id at position.
  void CreateItemLoot(int ID, Vec3 position);
  void ActivateLootIncoming(int ID, int amount);
  void SetMedkitHealingEffect(int ID, Transform& target, int finalAmount);
  void PlayAudio();

  // The notice lines on screen, oldest first.
  [[nodiscard]] const std::vector<Ref<GameObject>>& notices() const noexcept { return notices_; }

 private:
  Sequence NoticeTimer(Ref<GameObject> line, Ref<GameObject> parent, float seconds);
  Sequence HealEffectTimer(Ref<GameObject> effect, Ref<GameObject> parent);
  void Recycle(GameObject& line, GameObject* parent);
  std::vector<Ref<GameObject>> notices_;
  float baseTextInScreen_ = 1.25f;
};

}  // namespace gw
