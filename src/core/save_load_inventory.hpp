#pragma once

// Turns the live state into the save record and back: save now, build the record
// text, and the load sequence that runs once at start (and again after deleting all
// progress). The record lives in stored settings under "_FINALDATA"; "_BACKUPDATA"
// holds the scene's starting values, written once, at the first load of an
// installation. Saving is refused until the first load has finished, so new-game
// values never overwrite a record that has not been read.

#include <string>
#include <string_view>

#include "platform/sequence.hpp"

namespace gw {

class ItemManager;
class InventoryData;
class Settings;
class World;

class SaveLoadInventory {
 public:
  // Stored-settings key of the save record.
  static inline const std::string datosStr = "_FINALDATA";
  // Stored-settings key of the first-time backup.
  static inline const std::string backupStr = "_BACKUPDATA";
  // Where a record text that is not a record, or that the reader had to repair, is
  // kept before anything can overwrite it. Kept copies (this one and unsyncedStr)
  // hold the newest three texts: the newest under the key itself, the two before it
  // under the key followed by "1" and "2".
  static inline const std::string unreadableStr = "_UNREADABLEDATA";
  // Int 1 while the stored record has not yet reached the cloud copy: set when
  // "_FINALDATA" is written with a text other than the one last known to be in the
  // cloud, cleared when the commit of that same text succeeds.
  static inline const std::string cloudPendingStr = "_CLOUDPENDING";
  // ProgressHash of the record text last known to be in the cloud copy (after a
  // successful read or commit); absent until this installation first met the cloud.
  static inline const std::string cloudSyncedStr = "_CLOUDSYNCED";
  // A local record that the account's cloud copy replaced while their progress
  // differed (kept, never destroyed).
  static inline const std::string unsyncedStr = "_UNSYNCEDDATA";

  // A load sequence is running.
  static inline bool isTryingToLoad = false;
  // The first load of this session has finished; saving is refused until then.
  static inline bool isLoadedFirst = false;
  // A load of the backup (delete all progress) ran this session; cloud copies read
  // later are not applied over it.
  static inline bool backupRestored = false;
  // Set when a load started a new game because the stored record could not be read:
  // the key that keeps its text (for the app to say so); cleared by whoever says it.
  static inline std::string unreadableAtStart;

  // Saves now: refused before the first load; writes "_FINALDATA" (and the backup
  // when neither key exists) with its cloud flag in one batch, hands the text to the
  // cloud, raises items-saved. False when nothing was saved: refused, or the store
  // refused the write (logged as "Save failed: " and the reason; the changes wait in
  // memory and go with the next save).
  static bool SaveInventory(ItemManager& itemManager);
  // The record text of the live state; empty when the item manager has no inventory.
  [[nodiscard]] static std::string InventoryToJsonText(ItemManager& itemManager);
  // Starts the load sequence with a record text (empty: the stored record). Dropped
  // while a load runs.
  static void LoadInventory(ItemManager& itemManager, std::string text);
  // Starts the load of the stored record without waiting for the game services
  // (offline start). Dropped while a load runs.
  static void LoadLocalInventory(ItemManager& itemManager);
  // The stored record text, empty when absent.
  [[nodiscard]] static std::string LoadInventoryJasonText(const Settings& settings);
  // The stored backup text, empty when absent.
  [[nodiscard]] static std::string LoadBackup(const Settings& settings);

  // A short fingerprint (64-bit FNV-1a, 16 hex digits) of the progress a record text
  // holds: the record without the daily stamps, the day's tasks and the free-reward
  // flags, which a new day resets by itself. An unreadable text is taken whole.
  [[nodiscard]] static std::string ProgressHash(std::string_view text);

  // Keeps a record text that is not a record under unreadableStr (with a log line),
  // so that no later save can destroy it; returns the key that holds it ("" when the
  // text is too long to keep).
  static std::string KeepUnreadable(World& world, const std::string& text);
  // Keeps a text under key (the newest), moving the two before it to key + "1" and
  // key + "2"; a text already kept under one of them stays where it is. Returns the
  // key that holds it, "" when it is longer than a record can be (its size logged).
  static std::string KeepCopy(World& world, const std::string& key, const std::string& text);
  // The same on a store without a world (tools): the line the world version logs
  // when the text is too long to keep goes to *refused.
  static std::string KeepCopy(Settings& settings, const std::string& key, const std::string& text,
                              std::string* refused);
  // Writes the record text under datosStr with its cloud flag (pending unless the
  // cloud already holds that progress); the caller's batch makes them one write.
  static void StoreRecordText(Settings& settings, const std::string& text);
  // The load's one-time repair of a record: negative money is set to 0 once per
  // record (fixedNegativeDineros then stays saved as true).
  [[nodiscard]] static bool ClearsNegativeMoney(const InventoryData& d) noexcept;

  // The load sequence itself (started on the item manager by LoadInventory).
  static Sequence LoadingInventory(ItemManager& itemManager, std::string text, bool waitForSignIn);
  // Applies a read record to the live state (the load's steps in order).
  static void ApplyRecord(ItemManager& itemManager, const InventoryData& data);

  // Forgets the session flags (a new game scene).
  static void ResetSession() noexcept {
    isTryingToLoad = false;
    isLoadedFirst = false;
    backupRestored = false;
    unreadableAtStart.clear();
  }
};

}  // namespace gw
