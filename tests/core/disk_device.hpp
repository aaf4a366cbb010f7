#pragma once

// A device whose stored settings and cloud store are files in a folder, as in the
// app: what a run leaves there survives the process, a killed one included. A run of
// the game on it (DiskSession) has the hero, the save requester and the cloud service
// (online over a FolderGameServices in "cloud/", offline without game services).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/inventory_data.hpp"
#include "core_fixture.hpp"
#include "platform/io/sqlite_settings.hpp"
#include "platform/services/folder_game_services.hpp"

namespace gw::test {

namespace fs = std::filesystem;

struct DiskDevice {
  fs::path dir;

  DiskDevice() {
    std::string pattern = (fs::temp_directory_path() / "gw-device-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
  }
  ~DiskDevice() {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  DiskDevice(const DiskDevice&) = delete;
  DiskDevice& operator=(const DiskDevice&) = delete;

  [[nodiscard]] std::string settingsPath() const { return (dir / "settings.db").string(); }
  [[nodiscard]] fs::path cloudDir() const { return dir / "cloud"; }
  // A copy of everything stored, to start two different next runs from one state.
  void CopyTo(DiskDevice& other) const {
    fs::copy(dir, other.dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  // A stored string read straight from the file (nothing is written), "" if absent.
  [[nodiscard]] std::string Stored(const std::string& key) const {
    return Query("SELECT value FROM settings WHERE key = '" + key + "'");
  }
  // SQLite's own check of the whole file: "ok" when it is sound.
  [[nodiscard]] std::string Integrity() const { return Query("PRAGMA integrity_check"); }
  [[nodiscard]] std::string CloudText() const {
    FolderGameServices store(cloudDir());
    std::string description;
    GameServices::Bytes bytes;
    if (!store.ReadFile("GrallwickNubeData", description, bytes)) return {};
    return {bytes.begin(), bytes.end()};
  }

 private:
  std::string Query(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(settingsPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* q = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK &&
          sqlite3_step(q) == SQLITE_ROW) {
        const auto* v = static_cast<const char*>(sqlite3_column_blob(q, 0));
        out.assign(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(q, 0)));
      }
      sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return out;
  }
};

inline int DinerosOf(const std::string& text) {
  auto d = InventoryData::FromJsonText(text);
  return d ? d->Dineros : -1;
}

class DiskSession {
 public:
  DiskSession(Others& others, DiskDevice& device, bool online, SqliteSettingsOptions options = {})
      : world(Options(device, std::move(options))) {
    others.Install(world);
    if (online)
      world.services().Set<GameServices>(std::make_unique<FolderGameServices>(device.cloudDir()));
    hero = BuildHero(world);
    saver = &BuildSaveGame(world);
    cloud = &BuildCloud(world);
  }
  void Run(double seconds) { world.RunFor(seconds); }
  [[nodiscard]] bool Loaded() const {
    return SaveLoadInventory::isLoadedFirst && hero.itemManager->curLoadScene == 1.f;
  }
  [[nodiscard]] int Dineros() const { return hero.player->Dineros; }

  World world;
  Hero hero;
  SaveGame* saver = nullptr;
  GooglePlayServicesManager* cloud = nullptr;

 private:
  static WorldOptions Options(DiskDevice& device, SqliteSettingsOptions options) {
    WorldOptions o;
    o.seed = 7;
    std::string error;
    options.busyTimeoutMs = 0;
    auto settings = SqliteSettings::Open(device.settingsPath(), &error, std::move(options));
    if (!settings) {
      ADD_FAILURE() << error;
      return o;
    }
    o.settings = std::move(settings);
    return o;
  }
};

}  // namespace gw::test
