#include "core/save_load_inventory.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/contracts/garage.hpp"
#include "core/contracts/menu.hpp"
#include "core/contracts/production_tables.hpp"
#include "core/contracts/rating.hpp"
#include "core/contracts/skins.hpp"
#include "core/google_play_services_manager.hpp"
#include "core/inventory_data.hpp"
#include "core/player_inventory.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/world.hpp"

namespace gw {
std::string SaveLoadInventory::KeepCopy(World& world, const std::string& key,
                                        const std::string& text) {
  std::string refused;
  std::string kept = KeepCopy(world.settings(), key, text, &refused);
  if (!refused.empty()) world.log().Write(refused);
  return kept;
}

std::string SaveLoadInventory::KeepCopy(Settings& settings, const std::string& key,
                                        const std::string& text, std::string* refused) {
  const std::string keys[] = {key, key + "1", key + "2"};
  for (const std::string& k : keys)
    if (settings.HasKey(k) && settings.GetString(k) == text) return k;
  if (text.size() > InventoryData::kMaxTextBytes) {
    if (refused)
      *refused = "Text of " + std::to_string(text.size()) + " bytes not kept under " + key +
                 ": longer than a save record can be";
    return {};
  }
  // The first free slot, or the oldest; each copy before it moves one slot down.
  std::size_t slot = 0;
  while (slot + 1 < std::size(keys) && settings.HasKey(keys[slot])) ++slot;
  SettingsBatch batch(settings);
  for (std::size_t i = slot; i > 0; --i)
    settings.SetString(keys[i], settings.GetString(keys[i - 1]));
  settings.SetString(key, text);
  batch.Commit();
  return key;
}

void SaveLoadInventory::StoreRecordText(Settings& settings, const std::string& text) {
  settings.SetString(datosStr, text);
  // Not in the cloud until the commit of this text succeeds, unless it holds the very
  // progress the cloud already holds (a save with nothing new, such as the one after
  // a load, also on a new day).
  if (settings.GetString(cloudSyncedStr) == ProgressHash(text))
    settings.DeleteKey(cloudPendingStr);
  else
    settings.SetInt(cloudPendingStr, 1);
}

std::string SaveLoadInventory::KeepUnreadable(World& world, const std::string& text) {
  std::string key = KeepCopy(world, unreadableStr, text);
  if (!key.empty()) world.log().Write("Unreadable save record kept under " + key);
  return key;
}

namespace {

std::string FirstDefects(const std::vector<std::string>& defects) {
  std::string out;
  for (std::size_t i = 0; i < defects.size() && i < 5; ++i) out += (i ? ", " : "") + defects[i];
  if (defects.size() > 5) out += ", ...";
  return out;
}

// The record read from a text. A text that is not a record is kept aside and reads
// as none, except that the stored record, when it is at least a JSON object, loads
// repaired (there is nothing better on this device to fall back to); a record the
// reader had to repair is kept aside as it was and loads repaired; an oversized text
// is neither read nor copied. keptUnder: the key that keeps the text, "" when none.
std::optional<InventoryData> ReadRecord(World& world, const std::string& text, bool stored,
                                        std::string* keptUnder = nullptr) {
  RecordReading r = InventoryData::Read(text);
  if (r.state == RecordState::NotARecord && !stored) r.data.reset();
  std::string key;
  switch (r.state) {
    case RecordState::Empty:
    case RecordState::Sound:
      break;
    case RecordState::Oversized:
      world.log().Write("Save record of " + std::to_string(text.size()) +
                        " bytes not read: longer than a save record can be");
      break;
    case RecordState::NotARecord:
    case RecordState::Repaired:
      if (!r.data) {
        key = SaveLoadInventory::KeepUnreadable(world, text);
        break;
      }
      key = SaveLoadInventory::KeepCopy(world, SaveLoadInventory::unreadableStr, text);
      world.log().Write("Save record repaired (" + FirstDefects(r.defects) +
                        "), its text kept under " + key);
      break;
  }
  if (keptUnder) *keptUnder = key;
  return std::move(r.data);
}

// Writes a value through a provider's pointer to its live state; nothing while the
// provider is absent or answers null.
template <class T>
void SetThrough(const std::function<T*()>& member, const T& value) {
  if (T* live = Ask(member, nullptr)) *live = value;
}

// Reads a provider's live state into a record field; the field keeps its value while
// the provider is absent or answers null.
template <class T>
void ReadThrough(const std::function<T*()>& member, T& into) {
  if (const T* live = Ask(member, nullptr)) into = *live;
}

}  // namespace

std::string SaveLoadInventory::ProgressHash(std::string_view text) {
  std::string basis;
  if (text.size() <= InventoryData::kMaxTextBytes && InventoryData::IsReadable(text)) {
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    j.erase("timeCheck");
    j.erase("tasks");
    j.erase("FreeAdsRewarded");
    basis = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text = basis;
  }
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = kHex[h & 0xF];
  return out;
}

std::string SaveLoadInventory::LoadInventoryJasonText(const Settings& settings) {
  return settings.GetString(datosStr, "");
}

std::string SaveLoadInventory::LoadBackup(const Settings& settings) {
  return settings.GetString(backupStr, "");
}

std::string SaveLoadInventory::InventoryToJsonText(ItemManager& itemManager) {
  if (!itemManager.inventory) return {};
  const PlayerInventory* pi = itemManager.playerInventory.get();
  if (!pi) return {};

  InventoryData data;
  data.EliminarCompleted = pi->EliminarCompleted;
  data.RecogerCompleted = pi->RecogerCompleted;
  data.TrasladarCompleted = pi->TrasladarCompleted;
  data.CarreraCompleted = pi->CarreraCompleted;
  data.curModel = pi->curModel;
  data.curSkin = pi->curSkin;
  data.models = pi->model;
  data.Dineros = pi->Dineros;
  data.Orbes = pi->Orbes;
  data.Shards = pi->Shards;
  data.FreeAdsRewarded = pi->FreeAdsRewarded;
  data.tasks = pi->tasks;
  data.timeCheck = pi->timeCheck;
  data.medkit = pi->medkit;
  World& world = itemManager.world();
  ReadThrough(Menu::Of(world).fixedNegativeDineros, data.fixedNegativeDineros);
  ReadThrough(ProductionTables::Of(world).mesa, data.mesa);
  const Rating& rating = Rating::Of(world);
  ReadThrough(rating.reviewed, data.reviewed);
  ReadThrough(rating.savedTimePlayed, data.savedTimePlayed);

  const Garage& garage = Garage::Of(world);
  if (garage.carCount) {
    const int cars = std::max(0, garage.carCount());
    data.carPurchased.assign(static_cast<std::size_t>(cars), false);
    for (int i = 0; i < cars && garage.carPurchased; ++i)
      if (const bool* p = garage.carPurchased(i))
        data.carPurchased[static_cast<std::size_t>(i)] = *p;
  }

  const std::size_t slots = std::min(itemManager.equipSlots.size(), data.equipedItemID.size());
  for (std::size_t s = 0; s < slots; ++s)
    if (const auto& item = itemManager.equipSlots[s].item) data.equipedItemID[s] = item->id;

  data.itemReferences.reserve(itemManager.items.size());
  for (const auto& item : itemManager.items)
    if (item)
      data.itemReferences.push_back(ItemReference{item->amount, item->id, item->attributes});

  return data.ToJsonText();
}

bool SaveLoadInventory::SaveInventory(ItemManager& itemManager) {
  if (!isLoadedFirst) return false;
  const std::string text = InventoryToJsonText(itemManager);
  if (text.empty()) return false;
  World& world = itemManager.world();
  Settings& settings = world.settings();
  // One batch: the record, its backup and its cloud flag reach the store together or
  // not at all, so a crash can never leave a new record without its pending flag
  // (the next start would then trust an older cloud copy).
  SettingsBatch batch(settings);
  // The backup normally exists since the first load; this only covers a store that
  // lost both keys.
  const bool first = !settings.HasKey(datosStr) && !settings.HasKey(backupStr);
  if (first) settings.SetString(backupStr, text);
  StoreRecordText(settings, text);
  if (!batch.Commit()) {
    // Never reported as saved: the changes wait in memory for the next save or quit.
    world.log().Write("Save failed: " + settings.writeError());
    return false;
  }
  if (first) world.log().Write("First time, backup saved");
  world.log().Write("Saved data");
  if (auto* cloud = GooglePlayServicesManager::instance; cloud && cloud->gamePublished)
    cloud->OpenSave(true, settings.GetString(datosStr));
  itemManager.onSaveItems.Invoke();
  return true;
}

void SaveLoadInventory::LoadInventory(ItemManager& itemManager, std::string text) {
  World& world = itemManager.world();
  const PlayerInventory* pi = itemManager.playerInventory.get();
  const bool restoreBackup = pi && pi->loadBackup;
  auto* cloud = GooglePlayServicesManager::instance;
  // Restoring the backup reads the backup whatever the cloud setting says.
  if (cloud && !cloud->gamePublished && !restoreBackup) {
    world.log().Write("Loading from local data...");
    text = LoadInventoryJasonText(world.settings());
  }
  if (isTryingToLoad) return;
  const bool waitForSignIn = cloud && cloud->gamePublished && !restoreBackup;
  itemManager.loadRoutine =
      itemManager.StartSequence(LoadingInventory(itemManager, std::move(text), waitForSignIn));
}

void SaveLoadInventory::LoadLocalInventory(ItemManager& itemManager) {
  if (isTryingToLoad) return;
  itemManager.world().log().Write("Loading from local data...");
  itemManager.loadRoutine = itemManager.StartSequence(LoadingInventory(itemManager, "", false));
}

// The load: writes the first-time backup from the untouched scene values, waits for
// the sign-in when the cloud is in use, reads the record (the handed text, else the
// backup or the stored record), applies it, and always reaches the finish that the
// loading screen waits for.
Sequence SaveLoadInventory::LoadingInventory(ItemManager& itemManager, std::string text,
                                             bool waitForSignIn) {
  World& world = itemManager.world();
  Settings& settings = world.settings();
  world.log().Write("Loading data");
  isTryingToLoad = true;

  // Before any record is applied, so that the backup holds the starting state even
  // when the first record comes from the cloud.
  if (!isLoadedFirst && !settings.HasKey(backupStr)) {
    const std::string start = InventoryToJsonText(itemManager);
    if (!start.empty()) {
      world.log().Write("First time, backup saved");
      settings.SetString(backupStr, start);
      settings.Save();
    }
  }

  if (waitForSignIn) {
    co_await WaitForEndOfFrame{};
    for (;;) {
      auto* cloud = GooglePlayServicesManager::instance;
      if (!cloud || !cloud->gamePublished || cloud->Conectado()) break;
      if (!cloud->isSigning) {
        cloud->SignIn();
        float elapsed = 0.f;
        while (elapsed < 1.f) {
          co_await WaitForEndOfFrame{};
          elapsed += world.time().deltaTime;
        }
        continue;  // ask again whether the player is signed in
      }
      co_await NextFrame{};
    }
  }

  PlayerInventory* pi = itemManager.playerInventory.get();
  const bool restoreBackup = pi && pi->loadBackup;
  std::optional<InventoryData> data = ReadRecord(world, text, false);
  std::string keptStored;
  if (!data) {
    // No usable handed text (none, empty or unreadable): the backup or the stored record.
    data =
        ReadRecord(world, restoreBackup ? LoadBackup(settings) : LoadInventoryJasonText(settings),
                   true, &keptStored);
  }
  if (restoreBackup) backupRestored = true;

  if (data) {
    ApplyRecord(itemManager, *data);
  } else {
    // A new game keeps the scene's values, and its first day counts like any other.
    if (pi) pi->CheckFreeAdsReward();
    if (!keptStored.empty()) unreadableAtStart = keptStored;
  }

  itemManager.curLoadScene = 1.f;
  if (pi) pi->loadBackup = false;
  Call(Skins::Of(itemManager.world()).skinStatsInit);
  if (itemManager.inventory) itemManager.inventory->UpdateInventory();
  itemManager.ignoreItemAnimation = false;
  itemManager.onLoadItems.Invoke();
  isTryingToLoad = false;
  isLoadedFirst = true;
}

bool SaveLoadInventory::ClearsNegativeMoney(const InventoryData& d) noexcept {
  return !d.fixedNegativeDineros && d.Dineros < 0;
}

namespace {

// Element by element: entries the record could not use keep the live ones; entries
// beyond the live list are appended (a default one where unusable), so that the next
// save loses nothing.
template <class T>
void MergeUsable(std::vector<T>& live, const std::vector<T>& stored,
                 const std::vector<bool>& usable) {
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const bool ok = i < usable.size() && usable[i];
    if (i < live.size()) {
      if (ok) live[i] = stored[i];
    } else {
      live.push_back(ok ? stored[i] : T{});
    }
  }
}

void ApplyCurrencies(World& world, PlayerInventory& pi, const InventoryData& d) {
  pi.Dineros = d.Dineros;
  pi.Orbes = d.Orbes;
  pi.Shards = d.Shards;
  if (d.read.FreeAdsRewarded) pi.FreeAdsRewarded = d.FreeAdsRewarded;
  // The one-time negative-money repair: runs once per record, then the flag is saved.
  if (SaveLoadInventory::ClearsNegativeMoney(d)) pi.Dineros = 0;
  SetThrough(Menu::Of(world).fixedNegativeDineros, true);
}

void ApplyMissionProgress(PlayerInventory& pi, const InventoryData& d) {
  pi.EliminarCompleted = d.EliminarCompleted;
  pi.RecogerCompleted = d.RecogerCompleted;
  pi.TrasladarCompleted = d.TrasladarCompleted;
  pi.CarreraCompleted = d.CarreraCompleted;
  if (d.read.tasks) pi.tasks = d.tasks;
}

// The models and the worn model and skin, then the skin's visuals.
void ApplyHeroModels(PlayerInventory& pi, const InventoryData& d) {
  // A model or skin the scene does not have keeps the current choice.
  const bool choiceValid =
      d.curModel >= 0 && d.curModel < static_cast<int>(pi.model.size()) && d.curSkin >= 0 &&
      d.curSkin < static_cast<int>(pi.model[static_cast<std::size_t>(d.curModel)].skins.size());
  if (choiceValid) {
    pi.curModel = d.curModel;
    pi.curSkin = d.curSkin;
  }
  if (d.read.models) MergeUsable(pi.model, d.models, d.read.modelUsable);
  pi.ChangeSkin(pi.curModel, pi.curSkin);
}

// The saved day, then the daily reset check against it.
void ApplyDay(PlayerInventory& pi, const InventoryData& d) {
  if (d.read.timeCheck) pi.timeCheck = d.timeCheck;
  pi.CheckFreeAdsReward();
}

void ApplyRating(World& world, const InventoryData& d) {
  const Rating& rating = Rating::Of(world);
  SetThrough(rating.reviewed, d.reviewed);
  SetThrough(rating.savedTimePlayed, d.savedTimePlayed);
}

void ApplyTables(World& world, const InventoryData& d) {
  const ProductionTables& tables = ProductionTables::Of(world);
  if (!d.read.mesa || d.mesa.empty()) return;
  std::vector<Mesa>* live = Ask(tables.mesa, nullptr);
  if (!live) return;
  MergeUsable(*live, d.mesa, d.read.mesaUsable);
  Call(tables.refreshTables);
}

void ApplyGarage(World& world, const InventoryData& d) {
  const Garage& garage = Garage::Of(world);
  if (!d.read.carPurchased || !garage.carCount || !garage.carPurchased) return;
  // An empty array means no car bought; cars beyond the array are not purchased.
  const int cars = garage.carCount();
  for (int i = 0; i < cars; ++i)
    if (bool* p = garage.carPurchased(i))
      *p = static_cast<std::size_t>(i) < d.carPurchased.size() &&
           d.carPurchased[static_cast<std::size_t>(i)];
}

// The owned items, then the equip slots and the first equip area filled from them.
void ApplyItems(ItemManager& itemManager, const InventoryData& d) {
  if (d.read.itemReferences) itemManager.items = d.GetItems(itemManager.itemListData);

  itemManager.ignoreItemAnimation = true;
  EquipArea* area = itemManager.inventory && !itemManager.inventory->equipAreas.empty()
                        ? &itemManager.inventory->equipAreas.front()
                        : nullptr;
  // Slots are emptied first, so a restored record never keeps an item of the old one.
  for (auto& slot : itemManager.equipSlots) slot.RemoveItem();
  if (area) area->Clear();
  const std::size_t slots = std::min(itemManager.equipSlots.size(), d.equipedItemID.size());
  for (std::size_t s = 0; s < slots; ++s) {
    const int id = d.equipedItemID[s];
    if (id == 0) continue;
    for (const auto& item : itemManager.items) {
      if (!item || item->id != id) continue;
      itemManager.equipSlots[s].AddItem(item);
      if (area) area->AddItemToEquipSlot(static_cast<int>(s), item, false);
    }
  }
}

}  // namespace

// The load's steps in their order: the skin change follows the models, the daily
// reset check follows the saved day and the tasks, the equip slots follow the items.
void SaveLoadInventory::ApplyRecord(ItemManager& itemManager, const InventoryData& d) {
  PlayerInventory* pi = itemManager.playerInventory.get();
  if (!pi) return;
  World& world = itemManager.world();
  ApplyCurrencies(world, *pi, d);
  ApplyMissionProgress(*pi, d);
  ApplyHeroModels(*pi, d);
  ApplyDay(*pi, d);
  ApplyRating(world, d);
  if (d.read.medkit) pi->medkit = d.medkit;
  ApplyTables(world, d);
  ApplyGarage(world, d);
  ApplyItems(itemManager, d);
}

}  // namespace gw
