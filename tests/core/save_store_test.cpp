// The save against its store: a process that dies at any point of a save, and a store
// that refuses writes. Runs on files, as the app does; a crash is a forked run that
// ends with _exit at the chosen point.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "disk_device.hpp"

namespace gw::test {
namespace {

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
  // A device in step with its cloud copy at 1000 (saved, committed, answered).
  static void Confirmed1000(DiskDevice& device) {
    DiskSession s(device, true);
    s.Run(1);
    ASSERT_TRUE(s.Loaded());
    s.hero.player->Dineros = 1000;
    ASSERT_TRUE(SaveLoadInventory::SaveInventory(*s.hero.itemManager));
    s.Run(0.5);
    ASSERT_EQ(DinerosOf(device.CloudText()), 1000);
    ASSERT_EQ(device.Stored(SaveLoadInventory::cloudPendingStr), "");
  }

  // The crashing run, in a child process: it exits kCrashed at the crash point.
  static void CrashingRun(DiskDevice& device, CrashAt at) {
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
    DiskSession s(device, true, options);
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
    if (c.at != CrashAt::InTheFirstBackup) Confirmed1000(device);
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
      DiskSession s(next, online);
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
  Confirmed1000(device);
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
  DiskSession s(device, true);
  s.Run(1);
  ASSERT_TRUE(s.Loaded());
  EXPECT_EQ(s.Dineros(), 2000);
  s.Run(0.5);
  EXPECT_EQ(DinerosOf(device.CloudText()), 2000);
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
    DiskSession s(device, false);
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
