#pragma once

// The save record: one JSON object (indented, keys in the order of the fields below)
// that holds the player's whole lasting progress. Reading fills a fresh record; a key
// that is missing, of the wrong JSON type or out of its field's range keeps the fresh
// value, and unknown keys are ignored. Which nested records and arrays were usable is
// kept in `read` so that the load can keep the live values of the unusable ones.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/player_records.hpp"
#include "platform/inventory/item.hpp"

namespace gw {

// Equip-area data kept by the record layout; never filled (always written empty).
struct SlotData {
  bool hasItem = false;
  int indexOfItem = 0;
};
struct EquipAreaData {
  std::vector<SlotData> slotsData;
  int indexOfSelectedSlot = 0;
};

class InventoryData {
 public:
  // Number of equip slots the record has room for.
  static constexpr int kEquipSlots = 6;

  int EliminarCompleted = 0;
  int RecogerCompleted = 0;
  int TrasladarCompleted = 0;
  int CarreraCompleted = 0;
  std::vector<Model> models;
  TimeCheck timeCheck;
  Tasks tasks;
  Medkit medkit;
  std::vector<Mesa> mesa;
  std::vector<bool> carPurchased;
  std::vector<int> equipedItemID = std::vector<int>(kEquipSlots, 0);
  int curModel = 0;
  int curSkin = 0;
  int Dineros = 0;
  int Orbes = 0;
  int Shards = 0;
  bool fixedNegativeDineros = false;
  std::vector<bool> FreeAdsRewarded;
  bool reviewed = false;
  float savedTimePlayed = 0.f;
  std::vector<ItemReference> itemReferences;
  std::vector<EquipAreaData> equipAreas;

  // What a read found usable (not written). A false flag means the key was missing
  // or unusable; the per-element flags parallel models and mesa.
  struct ReadFlags {
    bool models = false;
    bool timeCheck = false;
    bool tasks = false;
    bool medkit = false;
    bool mesa = false;
    bool carPurchased = false;
    bool FreeAdsRewarded = false;
    bool itemReferences = false;
    std::vector<bool> modelUsable;
    std::vector<bool> mesaUsable;
  };
  ReadFlags read;

  // The record as indented JSON text.
  [[nodiscard]] std::string ToJsonText() const;
  // A fresh record overwritten from the text; nullopt when the text is not a JSON
  // object (invalid JSON, or another kind of value).
  [[nodiscard]] static std::optional<InventoryData> FromJsonText(std::string_view text);
  // True when the text is a JSON object (what FromJsonText accepts).
  [[nodiscard]] static bool IsReadable(std::string_view text);

  // Rebuilds the owned-item list from itemReferences: for each reference in order a
  // fresh copy of the catalogue item with that id, with the reference's amount and
  // attributes; references to ids missing from the catalogue are skipped.
  [[nodiscard]] std::vector<std::shared_ptr<Item>> GetItems(const ItemListData& catalogue) const;
};

}  // namespace gw
