// The save against its store: a process that dies at any point of a save, and a store
// that refuses writes. Runs on files, as the app does; a crash is a forked run that
// ends with _exit at the chosen point.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "disk_device.hpp"

namespace gw::test {
namespace {

using json = nlohmann::ordered_json;

constexpr int kCrashed = 42;

// Where the crashing run dies, counted from the moment it starts its save.
enum class CrashAt {
  AfterTheRecord,        // the save's transaction has the record, not yet the flag
  AfterThePendingFlag,   // the save's transaction is complete, not committed
  BeforeTheCloudAnswer,  // the save has committed; the cloud write never answers
  InTheCloudAnswer,      // the cloud commit succeeded; its bookkeeping dies midway
  InTheFirstBackup,      // the very first run dies writing the first-time backup
};

struct CrashCase {
  const char* name;
  CrashAt at;
  // Money expected at the next start, online and offline.
  int expectDineros;
};

class SaveStoreTest : public CoreTest {
 protected:
  // A device in step with its cloud copy at that money (saved, committed, answered).
  void Confirmed(DiskDevice& device, int dineros) {
    DiskSession s(others, device, true);
    s.Run(1);
    ASSERT_TRUE(s.Loaded());
    s.hero.player->Dineros = dineros;
    ASSERT_TRUE(SaveLoadInventory::SaveInventory(*s.hero.itemManager));
    s.Run(0.5);
    ASSERT_EQ(DinerosOf(device.CloudText()), dineros);
    ASSERT_EQ(device.Stored(SaveLoadInventory::cloudPendingStr), "");
  }

  // The crashing run, in a child process: it exits kCrashed at the crash point.
  void CrashingRun(DiskDevice& device, CrashAt at) {
    bool armed = at == CrashAt::InTheFirstBackup;
    SqliteSettingsOptions options;
    options.beforeWrite = [&armed, at](std::string_view key) {
      if (!armed) return;
      if ((at == CrashAt::AfterTheRecord && key == SaveLoadInventory::cloudPendingStr) ||
          (at == CrashAt::InTheCloudAnswer && key == SaveLoadInventory::cloudSyncedStr) ||
          (at == CrashAt::InTheFirstBackup && key == SaveLoadInventory::backupStr))
        _exit(kCrashed);
    };
    options.beforeCommit = [&armed, at] {
      if (armed && at == CrashAt::AfterThePendingFlag) _exit(kCrashed);
    };
    DiskSession s(others, device, true, options);
    s.Run(1);
    if (!s.Loaded()) _exit(3);
    s.hero.player->Dineros = 2000;
    armed = true;
    SaveLoadInventory::SaveInventory(*s.hero.itemManager);
    if (at == CrashAt::BeforeTheCloudAnswer) _exit(kCrashed);
    s.Run(0.5);
    _exit(2);  // the crash point was never reached
  }
};

TEST_F(SaveStoreTest, ACrashAtAnyPointOfASaveLosesNoConfirmedMoneyOnlineOrOffline) {
  const CrashCase cases[] = {
      {"after the record", CrashAt::AfterTheRecord, 1000},
      {"after the pending flag", CrashAt::AfterThePendingFlag, 1000},
      {"before the cloud answered", CrashAt::BeforeTheCloudAnswer, 2000},
      {"inside the cloud commit's answer", CrashAt::InTheCloudAnswer, 2000},
      {"during the first backup", CrashAt::InTheFirstBackup, 100},  // nothing saved yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiskDevice device;
    if (c.at != CrashAt::InTheFirstBackup) Confirmed(device, 1000);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) CrashingRun(device, c.at);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), kCrashed);
    EXPECT_EQ(device.Integrity(), "ok");

    for (bool online : {true, false}) {
      SCOPED_TRACE(online ? "next start online" : "next start offline");
      DiskDevice next;
      device.CopyTo(next);
      DiskSession s(others, next, online);
      s.Run(1);
      ASSERT_TRUE(s.Loaded());
      EXPECT_EQ(s.Dineros(), c.expectDineros);
      if (online) {
        s.Run(0.5);  // a local record the cloud lacks goes up
        EXPECT_EQ(DinerosOf(next.CloudText()),
                  c.at == CrashAt::InTheFirstBackup ? -1 : c.expectDineros);
      }
      EXPECT_EQ(DinerosOf(next.Stored(SaveLoadInventory::backupStr)), 100);
    }
  }
}

// A record written without its pending flag (as two separate writes could leave it)
// still wins over the older cloud copy: it differs from what the cloud last held.
TEST_F(SaveStoreTest, ARecordThatLostItsPendingFlagStillBeatsTheOlderCloudCopy) {
  DiskDevice device;
  Confirmed(device, 1000);
  {
    std::string error;
    auto settings = SqliteSettings::Open(device.settingsPath(), &error);
    ASSERT_TRUE(settings) << error;
    InventoryData d =
        *InventoryData::FromJsonText(settings->GetString(SaveLoadInventory::datosStr));
    d.Dineros = 2000;
    settings->SetString(SaveLoadInventory::datosStr, d.ToJsonText());
  }
  ASSERT_EQ(device.Stored(SaveLoadInventory::cloudPendingStr), "");
  DiskSession s(others, device, true);
  s.Run(1);
  ASSERT_TRUE(s.Loaded());
  EXPECT_EQ(s.Dineros(), 2000);
  s.Run(0.5);
  EXPECT_EQ(DinerosOf(device.CloudText()), 2000);
}

// A device in step with its cloud copy at 5000, then one defect put in: a damaged
// local record or cloud copy, or something planted in the cloud folder. The next
// start online must never load less than the good copy's 5000, keep the damaged
// text, leave a planted link's target alone and stay within bounded memory.
struct StoreDefect {
  const char* name;
  // Damages the device; returns the text that must be kept ("" when none).
  std::function<std::string(DiskDevice&)> damage;
  const char* keptUnder;
};

std::string WithoutDineros(const std::string& text, const json* dineros) {
  json j = json::parse(text);
  j.erase("Dineros");
  if (dineros) j["Dineros"] = *dineros;
  return j.dump(4);
}

void StoreLocal(DiskDevice& d, const std::string& text) {
  std::string error;
  auto settings = SqliteSettings::Open(d.settingsPath(), &error);
  ASSERT_TRUE(settings) << error;
  settings->SetString(SaveLoadInventory::datosStr, text);
}

void StoreCloud(DiskDevice& d, const std::string& text) {
  ASSERT_TRUE(FolderGameServices(d.cloudDir())
                  .WriteFile("GrallwickNubeData", "Saved at: x", {text.begin(), text.end()}));
}

TEST_F(SaveStoreTest, DamagedCopiesNeverLoadLessThanTheGoodOneAndAreKept) {
  const json mistyped = "5000";
  const StoreDefect cases[] = {
      {"local {}",
       [](DiskDevice& d) {
         StoreLocal(d, "{}");
         return std::string("{}");
       },
       "_UNREADABLEDATA"},
      {"local without Dineros",
       [](DiskDevice& d) {
         const std::string t = WithoutDineros(d.Stored(SaveLoadInventory::datosStr), nullptr);
         StoreLocal(d, t);
         return t;
       },
       "_UNREADABLEDATA"},
      {"local with a mistyped Dineros",
       [&mistyped](DiskDevice& d) {
         const std::string t = WithoutDineros(d.Stored(SaveLoadInventory::datosStr), &mistyped);
         StoreLocal(d, t);
         return t;
       },
       "_UNREADABLEDATA"},
      {"cloud {}",
       [](DiskDevice& d) {
         StoreCloud(d, "{}");
         return std::string("{}");
       },
       "_UNREADABLEDATA"},
      {"cloud without Dineros",
       [](DiskDevice& d) {
         const std::string t = WithoutDineros(d.CloudText(), nullptr);
         StoreCloud(d, t);
         return t;
       },
       "_UNREADABLEDATA"},
      {"cloud with a mistyped Dineros",
       [&mistyped](DiskDevice& d) {
         const std::string t = WithoutDineros(d.CloudText(), &mistyped);
         StoreCloud(d, t);
         return t;
       },
       "_UNREADABLEDATA"},
      {"cloud file that is a directory",
       [](DiskDevice& d) {
         const fs::path file = d.cloudDir() / "GrallwickNubeData.gwsave";
         fs::remove(file);
         fs::create_directory(file);
         return std::string();
       },
       ""},
      {"a 200 MB cloud file",
       [](DiskDevice& d) {
         const fs::path file = d.cloudDir() / "GrallwickNubeData.gwsave";
         fs::resize_file(file, 200u << 20);  // sparse: costs no disk
         return std::string();
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiskDevice device;
    Confirmed(device, 5000);
    const std::string kept = c.damage(device);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    {
      DiskSession s(others, device, true);
      s.Run(1);
      ASSERT_TRUE(s.Loaded());
      EXPECT_EQ(s.Dineros(), 5000);
      s.hero.player->Dineros = 6000;
      EXPECT_TRUE(SaveLoadInventory::SaveInventory(*s.hero.itemManager));
      s.Run(0.5);
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "KB more memory at peak";
    if (*c.keptUnder) {
      EXPECT_EQ(device.Stored(c.keptUnder), kept);
    }
    EXPECT_EQ(DinerosOf(device.Stored(SaveLoadInventory::datosStr)), 6000);
    EXPECT_EQ(device.Integrity(), "ok");
  }
}

// Links planted at the temporary file's paths point outside the cloud folder: the
// saves go on, the cloud copy gets them, the link's target is untouched.
TEST_F(SaveStoreTest, LinksAtTheCloudTemporaryPathDoNotRedirectTheCloudWrite) {
  DiskDevice device;
  Confirmed(device, 5000);
  const fs::path target = device.dir / "outside.txt";
  { std::ofstream(target) << "not the game's"; }
  const std::string base = (device.cloudDir() / "GrallwickNubeData.gwsave").string();
  fs::create_symlink(target, base + ".tmp");
  for (int k = 0; k < 4; ++k)
    fs::create_symlink(target,
                       base + "." + std::to_string(::getpid()) + "-" + std::to_string(k) + ".tmp");
  DiskSession s(others, device, true);
  s.Run(1);
  ASSERT_TRUE(s.Loaded());
  s.hero.player->Dineros = 7000;
  ASSERT_TRUE(SaveLoadInventory::SaveInventory(*s.hero.itemManager));
  s.Run(0.5);
  EXPECT_EQ(DinerosOf(device.CloudText()), 7000);
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
}

// Ways a store refuses a write, each switched on and off around one save.
struct WriteFault {
  const char* name;
  std::function<void(DiskDevice&)> on;
  std::function<void(DiskDevice&)> off;
  bool bindsRoot = true;  // false: the root user writes anyway (the row is skipped)
};

TEST_F(SaveStoreTest, ARefusedWriteIsNeverReportedAsSavedAndLandsOnceTheFaultIsGone) {
  sqlite3* other = nullptr;
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const WriteFault faults[] = {
      {"locked by another process",
       [&other](DiskDevice& d) {
         ASSERT_EQ(sqlite3_open(d.settingsPath().c_str(), &other), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       [&other](DiskDevice&) {
         sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
         sqlite3_close(other);
       }},
      {"a journal that cannot be created",
       [](DiskDevice& d) { fs::create_directory(d.settingsPath() + "-journal"); },
       [](DiskDevice& d) { fs::remove(d.settingsPath() + "-journal"); }},
      {"a full disk (no file may grow)",
       [limit](DiskDevice&) {
         signal(SIGXFSZ, SIG_IGN);
         rlimit none = limit;
         none.rlim_cur = 0;
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
       },
       [limit](DiskDevice&) {
         setrlimit(RLIMIT_FSIZE, &limit);
         signal(SIGXFSZ, SIG_DFL);
       }},
      {"a read-only folder",
       [](DiskDevice& d) { fs::permissions(d.dir, fs::perms::owner_read | fs::perms::owner_exec); },
       [](DiskDevice& d) { fs::permissions(d.dir, fs::perms::owner_all); }, false},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    if (!f.bindsRoot && geteuid() == 0) continue;
    DiskDevice device;
    DiskSession s(others, device, false);
    s.Run(1);
    ASSERT_TRUE(s.Loaded());
    int savedEvents = 0;
    s.hero.itemManager->onSaveItems.AddListener([&savedEvents] { ++savedEvents; });
    s.hero.player->Dineros = 4321;

    f.on(device);
    EXPECT_FALSE(SaveLoadInventory::SaveInventory(*s.hero.itemManager));
    EXPECT_FALSE(s.world.settings().Save());
    f.off(device);
    EXPECT_EQ(savedEvents, 0);
    EXPECT_NE(s.world.settings().writeError(), "");
    bool failedLine = false;
    for (const auto& l : s.world.log().Lines())
      failedLine = failedLine || l.rfind("Save failed: ", 0) == 0;
    EXPECT_TRUE(failedLine);
    EXPECT_EQ(CountLog(s.world, "Saved data"), 0);
    EXPECT_NE(DinerosOf(device.Stored(SaveLoadInventory::datosStr)), 4321);
    // Still in memory, and written by the next save (or at quit) once the fault is gone.
    EXPECT_EQ(DinerosOf(s.world.settings().GetString(SaveLoadInventory::datosStr)), 4321);
    EXPECT_TRUE(s.world.settings().Save());
    EXPECT_EQ(DinerosOf(device.Stored(SaveLoadInventory::datosStr)), 4321);
    EXPECT_TRUE(SaveLoadInventory::SaveInventory(*s.hero.itemManager));
    EXPECT_EQ(savedEvents, 1);
    EXPECT_EQ(device.Integrity(), "ok");
  }
}

}  // namespace
}  // namespace gw::test
