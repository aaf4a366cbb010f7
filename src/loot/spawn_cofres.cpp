/*
 * Scatters chests over the points of its hierarchy and pays out the loot of an opened one. Start
 * collects the points, works out a target per chest kind and starts the placement, which gives
 * each chest a link back through SC. For loot, ShowWindowLater leads to DisplayLootWindow, which
 * fills the window from myLoot and starts GetLoot to pay it; AcceptLoot then closes the window and
 * removes the chest.
 */
#include "loot/spawn_cofres.hpp"

#include <string>

#include "core/contracts/loot_panel.hpp"
#include "core/contracts/rating.hpp"
#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "hero/buttons_ui.hpp"
#include "loot/cofre_loot.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/kit/off_screen_indicator.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {

namespace {
void Mark(GameObject& chest, Color color) {
  chest.AddComponent<OffScreenTarget>().targetColor = color;
}
}  // namespace

void SpawnCofres::Awake() {
  // The hook captures no spawner: the caller passes one in, and a Behaviour of another type is
  // ignored.
  LootPanel::Of(world()).acceptLoot = [](Behaviour& spawner) {
    if (auto* s = dynamic_cast<SpawnCofres*>(&spawner)) s->AcceptLoot();
  };
}

void SpawnCofres::OnDestroy() {
  // Clears the link only while it still points here, so a spawner that registered later keeps its
  // place.
  if (PlayerInventory* p = PlayerInventory::Current(); p && p->spawnCofres.get() == this)
    p->spawnCofres = nullptr;
}

// Up to 100 points the targets are fixed and kinds is not used. Above that, each further kind gets
// a smaller share: 240 points and 3 kinds give 40 - 1 = 39, 20 - 2 = 18 and 13 - 3 = 10.
std::vector<int> SpawnCofres::Targets(int points, int kinds) {
  if (points <= 100) return {7, 2, 1};
  std::vector<int> out;
  for (int k = 0; k < kinds; ++k)
    out.push_back(RoundToInt(static_cast<float>(points) / static_cast<float>((k + 1) * 6)) -
                  (k + 1));
  return out;
}

void SpawnCofres::Start() {
  if (PlayerInventory* p = PlayerInventory::Current()) p->spawnCofres = this;
  // Overrides a value set beforehand, so Placement marks chests only if debug is turned on after
  // this.
  debug = false;
  spawns.clear();
  gameObject().VisitHierarchy(true, [this](GameObject& g) {
    spawns.emplace_back(&g);
    return true;
  });
  // Counts and targets must both be ready before SpawnChest, since Placement compares them kind by
  // kind.
  curCofres.assign(cofres.size(), 0);
  maxCofres = Targets(static_cast<int>(spawns.size()), static_cast<int>(cofres.size()));
  SpawnChest();
}

void SpawnCofres::SpawnChest() {
  // Debug mode puts the first kind on each live point at once, marked red, and leaves the counts
  // and the placement sequence alone.
  if (spawnDebug) {
    for (const Ref<GameObject>& at : spawns) {
      if (!at || cofres.empty() || !cofres[0]) continue;
      Transform& t = at->transform();
      GameObject& chest = scene().Instantiate(*cofres[0], t.position(), t.rotation(), &t);
      if (auto* loot = chest.GetComponent<CofreLoot>()) loot->SC = this;
      Mark(chest, Color::red());
    }
    return;
  }
  // One placement sequence at a time: a new one replaces a running one.
  if (placement_) StopSequence(placement_);
  ++placementsStarted_;
  placement_ = StartSequence(Placement());
}

// One attempt per frame: a random point; a free one takes the next missing chest.
Sequence SpawnCofres::Placement() {
  // The three lists can differ in length, as Targets returns three entries for a small map
  // whatever the number of kinds, so the shortest sets the limit.
  const std::size_t kinds = std::min(cofres.size(), std::min(curCofres.size(), maxCofres.size()));
  for (std::size_t k = 0; k < kinds; ++k) {
    // Kinds are filled in order, and only up to what is missing: a restarted placement continues
    // from the counts already reached.
    while (curCofres[k] < maxCofres[k]) {
      if (spawns.empty()) co_return;
      const int r = world().random().Range(0, static_cast<int>(spawns.size()));
      GameObject* at = r >= 0 && r < static_cast<int>(spawns.size()) ? spawns[r].get() : nullptr;
      // A point with a child counts as taken. This also rules out objects that merely group other
      // points.
      if (at && at->transform().childCount() == 0 && cofres[k]) {
        Transform& t = at->transform();
        GameObject& chest = scene().Instantiate(*cofres[k], t.position(), t.rotation(), &t);
        if (debug) {
          static const Color kColors[] = {Color::green(), Color::blue(), Color::red()};
          Mark(chest, kColors[std::min<std::size_t>(k, 2)]);
        }
        ++curCofres[k];
        if (auto* loot = chest.GetComponent<CofreLoot>()) loot->SC = this;
      }
      // Reached after a failed draw too, so a crowded map spreads its retries over frames instead
      // of holding one up.
      co_await WaitForEndOfFrame{};
    }
  }
}

Sequence SpawnCofres::ShowWindowLater() {
  co_await WaitForSecondsRealtime{1.25f};
  DisplayLootWindow();
}

void SpawnCofres::DisplayLootWindow() {
  if (InventarioAudio* a = InventarioAudio::instance) a->PlaySound(a->showReward, true);
  // The order must match ammoID, because GetLoot pairs the two lists by index.
  ammoAmount = {myLoot.pistola,  myLoot.smg,    myLoot.rifle,
                myLoot.escopeta, myLoot.sniper, myLoot.misiles};
  LootWindow& w = lootWindow;
  if (Text* title = w.chestText.get()) {
    const TextEntry* titles[] = {&Translate::_lootedCommonChest, &Translate::_lootedRareChest,
                                 &Translate::_lootedEpicChest};
    // A rarity outside 0 to 2 gives an empty title, and one without a colour entry keeps the
    // title's present colour.
    title->SetText(myLoot.rarity >= 0 && myLoot.rarity < 3 ? Translate::Text(*titles[myLoot.rarity])
                                                           : std::string_view{});
    if (myLoot.rarity >= 0 && myLoot.rarity < static_cast<int>(w.rarityChestColor.size()))
      title->color = w.rarityChestColor[myLoot.rarity];
  }
  const std::pair<LootWindowItem*, int> rows[] = {
      {&w.Dineros, myLoot.Dineros}, {&w.Orbes, myLoot.Orbes},     {&w.Pistola, myLoot.pistola},
      {&w.Smg, myLoot.smg},         {&w.Rifle, myLoot.rifle},     {&w.Escopeta, myLoot.escopeta},
      {&w.Sniper, myLoot.sniper},   {&w.Misiles, myLoot.misiles}, {&w.Medikit, myLoot.medikit},
      {&w.Shards, myLoot.Shards}};
  const std::string& culture = world().app().cultureName;
  for (const auto& [row, value] : rows) {
    if (row->TMP) row->TMP->SetText(FormatNumber(value, "F0", culture));
    if (row->panel) row->panel->SetActive(value > 0);
  }
  if (w.claimLootText) w.claimLootText->SetText(Translate::Text(Translate::_claim));
  // Payment starts as the window opens and does not wait for the claim button; AcceptLoot pays
  // nothing.
  StartSequence(GetLoot());
}

// Pays the loot while the window shows it; the daily chest task is set even for an
// empty roll.
Sequence SpawnCofres::GetLoot() {
  ItemManager* im = ItemManager::instance;
  // Stays set across CollectItems and is lifted after the end of the frame.
  if (im) im->ignoreItemAnimation = true;
  if (lootWindow.panel) lootWindow.panel->SetActive(true);
  PlayerInventory* p = PlayerInventory::Current();
  if (p) {
    p->AddDineros(myLoot.Dineros);
    p->AddOrbes(myLoot.Orbes);
    p->AddShards(myLoot.Shards);
  }
  if (im) {
    std::vector<ItemReference> refs;
    // Stops at the shorter list; kinds with an amount of 0 are passed on as well.
    for (std::size_t i = 0; i < ammoID.size() && i < ammoAmount.size(); ++i) {
      ItemReference r;
      r.id = ammoID[i];
      r.amount = ammoAmount[i];
      refs.push_back(r);
    }
    im->CollectItems(refs, true);
  }
  if (p && myLoot.medikit > 0) {
    p->medkit.curAmount += myLoot.medikit;
    if (ButtonsUI::instance) ButtonsUI::instance->SetMedkitButtons(true);
  }
  // Noted before the wait, so a change to myLoot during it cannot alter which counters are
  // refreshed.
  const bool dineros = myLoot.Dineros != 0, orbes = myLoot.Orbes != 0, shards = myLoot.Shards != 0;
  co_await WaitForEndOfFrame{};
  // The singletons are looked up again because they may have gone or been replaced during the
  // wait.
  if (ItemManager* again = ItemManager::instance) again->ignoreItemAnimation = false;
  if (PlayerInventory* pl = PlayerInventory::Current()) pl->tasks.chestOpened = true;
  // The counters of what changed, and the save request that comes with them.
  if (MenuManager::instance)
    MenuManager::instance->CheckMoney(dineros, orbes, shards);
  else
    SaveGame::Request();
  Call(Rating::Of(world()).checkRequestReview);
}

void SpawnCofres::AcceptLoot() {
  if (InventarioAudio* a = InventarioAudio::instance) a->PlaySound(a->button, true);
  if (lootWindow.panel) lootWindow.panel->SetActive(false);
  // The chest remains for 3 more seconds and keeps its point occupied meanwhile, but openedChest
  // and opening_ are reset at once.
  if (openedChest) scene().Destroy(openedChest->gameObject(), 3.f);
  openedChest = nullptr;
  opening_ = false;
}

// Fills occupied points too, and these chests get no SC link and are not counted in curCofres.
void SpawnCofres::SpawnAllDebug() {
  if (cofres.empty() || !cofres[0]) return;
  for (const Ref<GameObject>& at : spawns) {
    if (!at) continue;
    Transform& t = at->transform();
    scene().Instantiate(*cofres[0], t.position(), t.rotation(), &t);
  }
}

void SpawnCofres::RemoveAllDebug() {
  gameObject().VisitHierarchy(true, [this](GameObject& g) {
    // Removes the first child of each object below the root; the root's own first child is handled
    // after the visit.
    if (g.transform().childCount() > 0 && &g != &gameObject())
      scene().Destroy(g.transform().GetChild(0).gameObject());
    return true;
  });
  if (transform().childCount() > 0) scene().Destroy(transform().GetChild(0).gameObject());
}

}  // namespace gw
