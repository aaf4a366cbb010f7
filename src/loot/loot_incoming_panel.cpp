/*
 * Takes pickups, notice lines and healing effects from the object pool, and gives lines and
 * effects back when their time is up. Awake installs the drop callbacks in LootPanel and preloads
 * the pool. CreateItemLoot sets a pickup down in the world, while SetMedkitHealingEffect shows a
 * healing effect for medkits and a notice line for other ids. Each line and effect has its own
 * real-time timer, which moves the object back under its former parent.
 */
#include "loot/loot_incoming_panel.hpp"

#include <string>

#include "core/contracts/loot_panel.hpp"
#include "hero/buttons_ui.hpp"
#include "hero/object_pool.hpp"
#include "loot/item_loot_prefab.hpp"
#include "loot/loot_item.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace gw {

void LootIncomingPanel::Awake() {
  instance = this;
  // Kept because textInScreen grows with each notice; OnDisable needs the starting value to go
  // back to.
  baseTextInScreen_ = textInScreen;
  LootPanel& panel = LootPanel::Of(world());
  // Both callbacks capture nothing and look instance up on each call, so after the panel is
  // destroyed they give no chances and drop nothing instead of using a dead object.
  panel.lootChances = []() -> std::optional<LootChances> {
    if (!instance) return std::nullopt;
    return LootChances{instance->dropDineros, instance->dropMedikits, instance->dropAmmo,
                       instance->dropAmmoType};
  };
  panel.createItemLoot = [](int id, Vec3 position) {
    if (instance) instance->CreateItemLoot(id, position);
  };
  if (TextLootIncomingPrefab) ObjectPool::PreLoad(*TextLootIncomingPrefab, 5);
  if (LootItemPrefab) ObjectPool::PreLoad(*LootItemPrefab, 10);
}

void LootIncomingPanel::Start() {
  if (ButtonsUI::instance) medkitHealingEffect = ButtonsUI::instance->medkitHealingEffect;
}

void LootIncomingPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Debug drops: keypad 0..7 drops that pickup 2 units ahead of and above the panel's root.
void LootIncomingPanel::Update() {
  static const char* const kKeys[] = {"Keypad0", "Keypad1", "Keypad2", "Keypad3",
                                      "Keypad4", "Keypad5", "Keypad6", "Keypad7"};
  const Input& input = world().input();
  for (int i = 0; i < 8; ++i)
    if (input.GetKeyDown(kKeys[i]))
      CreateItemLoot(i, transform().root().position() + vec3::forward * 2.f + vec3::up * 2.f);
}

void LootIncomingPanel::CreateItemLoot(int ID, Vec3 position) {
  if (!LootItemPrefab || ID < 0 || ID > 7) return;
  GameObject* copy = ObjectPool::GetObject(*LootItemPrefab);
  LootItem* item = copy ? copy->GetComponent<LootItem>() : nullptr;
  if (!item) return;
  item->ID = ID;
  item->lastParent =
      copy->transform().parent() ? &copy->transform().parent()->gameObject() : nullptr;
  item->tagMask = tagObstacles;
  // Id 0 is money, 1 medkits and 2 to 7 ammo, whose averages start at index 0: id 4 reads
  // avgAmmo[2]. An ammo id past the list gets amount 0.
  if (ID == 1)
    item->amount = avgMedikits;
  else if (ID >= 2)
    item->amount = ID - 2 < static_cast<int>(avgAmmo.size()) ? avgAmmo[ID - 2] : 0;
  else
    item->amount = avgDineros;
  item->SetItemCollection();
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(Quat{1, 0, 0, 0});
  item->primitive = LootItemPrefab;
  item->go = copy;
  item->time = 30.f;
  item->StartLifetime();
}

void LootIncomingPanel::ActivateLootIncoming(int ID, int amount) {
  if (!TextLootIncomingPrefab || !content) return;
  GameObject* line = ObjectPool::GetObject(*TextLootIncomingPrefab);
  if (!line) return;
  if (auto* notice = line->GetComponent<ItemLootPrefab>()) {
    notice->ID = ID;
    notice->amount = amount;
    notice->SetItemLootGraphics();
  }
  Transform* parent = line->transform().parent();
  // The parent is noted before the line moves under content, since Recycle has to put it back
  // there.
  firstParentText = parent ? &parent->gameObject() : nullptr;
  line->transform().SetParent(&content->transform(), false);
  line->transform().localScale = Vec3{1, 1, 1};
  line->transform().localRotation = Quat{1, 0, 0, 0};
  notices_.emplace_back(line);
  // Every notice on screen lengthens the next one's time: with a base of 2 and addedTime of 0.5,
  // three at once stay 2.5, 3 and 3.5 s, so they leave in the order they came.
  textInScreen += addedTime;
  StartSequence(NoticeTimer(line, firstParentText, textInScreen));
}

void LootIncomingPanel::Recycle(GameObject& line, GameObject* parent) {
  if (parent) line.transform().SetParent(&parent->transform(), false);
  ObjectPool::RecicleObject(*TextLootIncomingPrefab, line);
  line.transform().localScale = Vec3{1, 1, 1};
  line.transform().localRotation = Quat{1, 0, 0, 0};
}

Sequence LootIncomingPanel::NoticeTimer(Ref<GameObject> line, Ref<GameObject> parent,
                                        float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  // Taken off the list before it is recycled, so that OnDisable cannot give the same line back
  // twice; dead entries go too.
  std::erase_if(notices_,
                [&line](const Ref<GameObject>& n) { return !n || n.get() == line.get(); });
  if (line && TextLootIncomingPrefab) Recycle(*line, parent.get());
  textInScreen -= addedTime;
}

// The panel's timers end with it: the lines they would have removed go back now.
void LootIncomingPanel::OnDisable() {
  // Without the pool (the scene is going away) there is nothing to give them back to.
  if (!ObjectPool::instance) notices_.clear();
  for (const Ref<GameObject>& line : notices_)
    if (line && TextLootIncomingPrefab) Recycle(*line, firstParentText.get());
  notices_.clear();
  // The stopped timers will not take their addedTime off again, so the sum is reset here.
  textInScreen = baseTextInScreen_;
}

void LootIncomingPanel::SetMedkitHealingEffect(int ID, Transform& target, int finalAmount) {
  if (ID != 1) {
    ActivateLootIncoming(ID, finalAmount);
    return;
  }
  if (!medkitHealingEffect) return;
  GameObject* effect = ObjectPool::GetObject(*medkitHealingEffect);
  if (!effect) return;
  Transform* parent = effect->transform().parent();
  firstParentHealEffect = parent ? &parent->gameObject() : nullptr;
  effect->transform().SetPosition(target.position());
  effect->transform().SetRotation(target.rotation());
  effect->transform().SetParent(&target);
  // The timer gets its own copy of the parent, because the member is overwritten by the next
  // effect.
  StartSequence(HealEffectTimer(effect, firstParentHealEffect));
}

Sequence LootIncomingPanel::HealEffectTimer(Ref<GameObject> effect, Ref<GameObject> parent) {
  co_await WaitForSecondsRealtime{2.f};
  if (!effect || !medkitHealingEffect) co_return;
  if (parent) effect->transform().SetParent(&parent->transform());
  ObjectPool::RecicleObject(*medkitHealingEffect, *effect);
}

void LootIncomingPanel::PlayAudio() {
  if (audioSource) audioSource->PlayOneShot(lootClip);
}

}  // namespace gw
