#pragma once

// The save record: one JSON object (indented, keys in the order of the fields below)
// that holds the player's whole lasting progress. Reading fills a fresh record; a key
// that is missing, of the wrong JSON type or out of its field's range keeps the fresh
// value, and unknown keys are ignored. Which nested records and arrays were usable is
// kept in `read` so that the load can keep the live values of the unusable ones.
//
// Read() is the one place that says what a text is worth as a save record: empty,
// too large to read, not a record (not a JSON object, or no usable "Dineros": such a
// text never wins over a record elsewhere, so a damaged copy cannot set the money to
// a made-up value), a record the reader had to repair (with the list of what it
// repaired), or sound. The loader, the cloud decision and tools all judge texts by it.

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

class InventoryData;
struct RecordReading;

// What a text is worth as a save record.
enum class RecordState {
  Empty,       // no text: no record
  Oversized,   // longer than kMaxTextBytes: not read at all
  NotARecord,  // not a JSON object, or without a usable "Dineros"
  Repaired,    // a record, but keys were missing or unusable (see defects)
  Sound,       // a record read as it was written
};

class InventoryData {
 public:
  // Number of equip slots the record has room for.
  static constexpr int kEquipSlots = 6;
  // Longest text read as a record: far above any real record (a large player's is
  // under 100 KB), low enough that a hostile text cannot exhaust memory.
  static constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;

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
    bool Dineros = false;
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

  // At most this many defects are listed by Read.
  static constexpr std::size_t kMaxDefects = 20;
  // The text judged as a save record.
  [[nodiscard]] static RecordReading Read(std::string_view text);
  // True when Read finds a record (sound or repaired).
  [[nodiscard]] static bool IsRecord(std::string_view text);

  // Rebuilds the owned-item list from itemReferences: for each reference in order a
  // fresh copy of the catalogue item with that id, with the reference's amount and
  // attributes; references to ids missing from the catalogue are skipped.
  [[nodiscard]] std::vector<std::shared_ptr<Item>> GetItems(const ItemListData& catalogue) const;
};

// A text judged as a save record. data is set whenever the text is a JSON object:
// for Repaired and Sound, and for a NotARecord object without usable money, which
// only the stored record is loaded from (repaired); a text handed from elsewhere
// (the cloud) must be a record.
struct RecordReading {
  RecordState state = RecordState::Empty;
  std::optional<InventoryData> data;
  // What the reader repaired, as "path: missing" or "path: unusable" (at most
  // InventoryData::kMaxDefects of them): "Dineros: missing", "mesa[0].tier: unusable".
  std::vector<std::string> defects;
};

}  // namespace gw
