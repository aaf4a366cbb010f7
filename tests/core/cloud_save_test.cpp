// The cloud copy: sign-in, read and write, and what keeps progress safe across
// sessions (local progress not yet uploaded, new phones, offline starts, restores).

#include <gtest/gtest.h>

#include <optional>

#include "core/inventory_data.hpp"
#include "core_fixture.hpp"

namespace gw::test {
namespace {

using Files = std::map<std::string, MemoryGameServices::File, std::less<>>;

std::string RecordWith(int dineros) {
  InventoryData d;
  d.Dineros = dineros;
  d.fixedNegativeDineros = true;
  return d.ToJsonText();
}
MemoryGameServices::File FileOf(const std::string& text) {
  return {{text.begin(), text.end()}, "Saved at: x"};
}
int DinerosIn(const std::string& text) {
  auto d = InventoryData::FromJsonText(text);
  return d ? d->Dineros : -1;
}

// One run of the game on a device: its stored settings, the account's saved games
// and a script for the game services.
struct Device {
  std::unique_ptr<Settings> settings = std::make_unique<MemorySettings>();
  Files account;
};

class Session {
 public:
  // The session's world answers through the test's stand-ins.
  Session(Others& others, Device& device,
          const std::function<void(MemoryGameServices&)>& script = {}, bool published = true)
      : device_(device), world(Options(device)) {
    others.Install(world);
    services = &InstallServices(world);
    services->files = device.account;
    if (script) script(*services);
    hero = BuildHero(world);
    saver = &BuildSaveGame(world);
    cloud = &BuildCloud(world);
    cloud->gamePublished = published;
  }
  ~Session() {
    device_.settings = CopySettings(world.settings());
    device_.account = services->files;
  }
  void Run(double seconds) { world.RunFor(seconds); }
  bool Loaded() const {
    return SaveLoadInventory::isLoadedFirst && hero.itemManager->curLoadScene == 1.f;
  }
  std::string CloudText() const { return services->Text("GrallwickNubeData"); }
  int Logged(std::string_view line) { return CountLog(world, line); }

 private:
  static WorldOptions Options(Device& d) {
    WorldOptions o;
    o.seed = 7;
    o.settings = CopySettings(*d.settings);
    return o;
  }
  Device& device_;

 public:
  World world;
  MemoryGameServices* services = nullptr;
  Hero hero;
  SaveGame* saver = nullptr;
  GooglePlayServicesManager* cloud = nullptr;
};

class CloudSaveTest : public CoreTest {};

TEST_F(CloudSaveTest, NewAccountCreatesAnEmptyCopyAndLoadsTheLocalRecord) {
  Device device;
  device.settings->SetString(SaveLoadInventory::datosStr, RecordWith(777));
  Session s(others, device);
  s.Run(1);
  EXPECT_TRUE(s.Loaded());
  EXPECT_EQ(s.hero.player->Dineros, 777);
  EXPECT_EQ(s.cloud->GPGSloadingScreen, 1.f);
  EXPECT_FALSE(s.cloud->isSigning);
  EXPECT_EQ(s.Logged("GPGS: Login success!"), 1);
  EXPECT_EQ(s.Logged("GPGS: Cargado con exito!"), 1);
  EXPECT_EQ(s.services->files.count("GrallwickNubeData"), 1u);
  EXPECT_EQ(s.services->activateCalls, 1);
}

TEST_F(CloudSaveTest, CloudCopyLoadsAndEachSaveWritesItWithItsDate) {
  Device device;
  device.account["GrallwickNubeData"] = FileOf(RecordWith(5000));
  Session s(others, device);
  s.world.manualClock()->Set(LocalDateTime{2026, 12, 22, 23, 48, 35, 0});
  s.Run(1);
  ASSERT_TRUE(s.Loaded());
  EXPECT_EQ(s.hero.player->Dineros, 5000);

  // A character outside ASCII reaches the cloud as a question mark.
  others.mesa = {Mesa{}};
  others.mesa[0].lastTimeStr = "10:42 ñ";
  s.hero.player->Dineros = 6000;
  s.saver->SaveNow();
  s.Run(0.1);
  EXPECT_EQ(DinerosIn(s.CloudText()), 6000);
  EXPECT_NE(s.CloudText().find("\"10:42 ?\""), std::string::npos);
  EXPECT_EQ(s.services->files["GrallwickNubeData"].description, "Saved at: 12/22/2026 11:48:35 PM");
  EXPECT_EQ(s.Logged("Saved on cloud"), 1);
  EXPECT_FALSE(s.world.settings().HasKey(SaveLoadInventory::cloudPendingStr));
}

// Local progress that has not reached the cloud wins at the next start. One
// row per way it can fail to reach the cloud, and a control row where the cloud copy
// is newer.
struct PendingCase {
  const char* name;
  std::function<void(MemoryGameServices&)> firstSession;
  bool cloudWrittenElsewhere;
  int expectDineros;
};

TEST_F(CloudSaveTest, LocalProgressNotYetInTheCloudWinsAtTheNextStart) {
  const PendingCase cases[] = {
      {"quit before the commit answered",
       [](MemoryGameServices& m) { m.commitDelay = MemoryGameServices::kNever; }, false, 6000},
      {"failed commit",
       [](MemoryGameServices& m) { m.commitStatus = SavedGameRequestStatus::InternalError; }, false,
       6000},
      {"saves while signed out", [](MemoryGameServices& m) { m.signInResult = false; }, false,
       6000},
      {"saves while the cloud copy cannot be opened",
       [](MemoryGameServices& m) { m.openStatus = SavedGameRequestStatus::TimeoutError; }, false,
       6000},
      {"control: committed, then another phone wrote a newer copy", {}, true, 9000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    // This phone played before and is in step with the account.
    device.settings->SetString(SaveLoadInventory::datosStr, RecordWith(5000));
    device.settings->SetString(SaveLoadInventory::cloudSyncedStr,
                               SaveLoadInventory::ProgressHash(RecordWith(5000)));
    device.account["GrallwickNubeData"] = FileOf(RecordWith(5000));
    {
      Session first(others, device, c.firstSession);
      first.Run(12);
      ASSERT_TRUE(first.Loaded());
      EXPECT_EQ(first.hero.player->Dineros, 5000);
      first.hero.player->Dineros = 6000;
      first.saver->SaveNow();
      first.Run(0.5);
    }
    if (c.cloudWrittenElsewhere) device.account["GrallwickNubeData"] = FileOf(RecordWith(9000));
    Session next(others, device);
    next.Run(1);
    ASSERT_TRUE(next.Loaded());
    EXPECT_EQ(next.hero.player->Dineros, c.expectDineros);
    EXPECT_EQ(DinerosIn(next.CloudText()), c.expectDineros);  // uploaded (or already there)
  }
}

TEST_F(CloudSaveTest, ALocalRecordReplacedByADifferentCloudCopyIsKept) {
  Device device;
  device.settings->SetString(SaveLoadInventory::datosStr, RecordWith(5000));
  device.settings->SetString(SaveLoadInventory::cloudSyncedStr,
                             SaveLoadInventory::ProgressHash(RecordWith(5000)));
  device.account["GrallwickNubeData"] = FileOf(RecordWith(9000));  // another phone played
  {
    Session s(others, device);
    s.Run(1);
    ASSERT_TRUE(s.Loaded());
    EXPECT_EQ(s.hero.player->Dineros, 9000);
    EXPECT_EQ(DinerosIn(s.world.settings().GetString(SaveLoadInventory::unsyncedStr)), 5000);
    // The stored record is the cloud copy at once, so a crash before the next save
    // cannot bring the older local record back as pending.
    EXPECT_EQ(DinerosIn(s.world.settings().GetString(SaveLoadInventory::datosStr)), 9000);
  }
  // The same progress again is no replacement: nothing more is kept.
  Session again(others, device);
  again.Run(1);
  EXPECT_EQ(again.hero.player->Dineros, 9000);
  EXPECT_FALSE(again.world.settings().HasKey(SaveLoadInventory::unsyncedStr + "1"));
}

TEST_F(CloudSaveTest, OfflineStartWithNothingNewLetsANewerCloudCopyIn) {
  for (int laterDays : {0, 1}) {
    SCOPED_TRACE(laterDays);
    Device device;
    device.account["GrallwickNubeData"] = FileOf(RecordWith(5000));
    {
      Session first(others, device);  // online: loads the account's copy and saves it back
      first.Run(1);
      first.saver->SaveNow();
      first.Run(0.5);
      ASSERT_FALSE(first.world.settings().HasKey(SaveLoadInventory::cloudPendingStr));
    }
    device.account["GrallwickNubeData"] = FileOf(RecordWith(9000));  // another phone played
    // Slow sign-in: the local record loads at 10 s; the automatic save after the load
    // has no new progress (a new day only resets the day's tasks), so the newer
    // cloud copy comes in once signed in.
    Session s(others, device, [](MemoryGameServices& m) { m.signInDelay = 25; });
    s.world.manualClock()->Set(LocalDateTime{2026, 1, 1 + laterDays, 9, 0, 0, 0});
    s.Run(11);
    ASSERT_TRUE(s.Loaded());
    EXPECT_EQ(s.hero.player->Dineros, 5000);
    s.Run(20);
    EXPECT_EQ(s.Logged("Saved data"), 1);
    EXPECT_EQ(s.hero.player->Dineros, 9000);
    EXPECT_EQ(DinerosIn(s.CloudText()), 9000);
  }
}

TEST_F(CloudSaveTest, NewPhoneWhoseReadFailsNeverOverwritesTheAccount) {
  Device device;  // nothing stored: a new phone
  device.account["GrallwickNubeData"] = FileOf(RecordWith(5000));
  Session s(others, device,
            [](MemoryGameServices& m) { m.readStatus = SavedGameRequestStatus::InternalError; });
  s.Run(1);
  ASSERT_TRUE(s.Loaded());  // the local (new) game, without waiting for the fallback
  EXPECT_EQ(s.hero.player->Dineros, 100);
  EXPECT_EQ(s.Logged("GPGS: Fallo al cargar..."), 1);
  s.saver->SaveNow();
  s.Run(1);
  EXPECT_EQ(s.services->commitCalls, 0);
  EXPECT_EQ(DinerosIn(s.CloudText()), 5000);

  // The cloud answers again: the account's copy loads, the new game is kept aside.
  s.services->readStatus = SavedGameRequestStatus::Success;
  s.saver->SaveNow();
  s.Run(1);
  EXPECT_EQ(s.hero.player->Dineros, 5000);
  EXPECT_EQ(DinerosIn(s.CloudText()), 5000);
  EXPECT_EQ(DinerosIn(s.world.settings().GetString(SaveLoadInventory::unsyncedStr)), 100);
}

TEST_F(CloudSaveTest, WithoutSignInTheLocalRecordLoadsAfterTenSecondsAndSignInGoesOn) {
  Device device;
  device.settings->SetString(SaveLoadInventory::datosStr, RecordWith(700));
  device.settings->SetString(SaveLoadInventory::cloudSyncedStr,
                             SaveLoadInventory::ProgressHash(RecordWith(700)));
  device.account["GrallwickNubeData"] = FileOf(RecordWith(500));
  Session s(others, device, [](MemoryGameServices& m) { m.signInResult = false; });
  s.Run(9.9);
  EXPECT_FALSE(s.Loaded());
  EXPECT_EQ(s.cloud->GPGSloadingScreen, 0.f);
  s.Run(0.2);
  EXPECT_TRUE(s.Loaded());
  EXPECT_EQ(s.cloud->GPGSloadingScreen, 1.f);
  EXPECT_EQ(s.hero.player->Dineros, 700);

  // Saving while signed out: stored locally, nothing sent.
  s.hero.player->Dineros = 800;
  s.saver->SaveNow();
  EXPECT_EQ(s.services->commitCalls, 0);
  s.Run(21);  // attempts at the start, 15 s and 30 s
  EXPECT_EQ(s.services->authenticateCalls, 3);

  // Sign-in finally succeeds: the local progress goes up, the older cloud copy is
  // not loaded over it.
  s.services->signInResult = true;
  s.Run(16);
  EXPECT_FALSE(s.cloud->isSigning);
  EXPECT_EQ(s.hero.player->Dineros, 800);
  EXPECT_EQ(DinerosIn(s.CloudText()), 800);
}

TEST_F(CloudSaveTest, UnopenableCloudCopyLoadsTheLocalRecordAtOnce) {
  Device device;
  device.settings->SetString(SaveLoadInventory::datosStr, RecordWith(321));
  Session s(others, device,
            [](MemoryGameServices& m) { m.openStatus = SavedGameRequestStatus::InternalError; });
  s.Run(1);
  EXPECT_TRUE(s.Loaded());
  EXPECT_EQ(s.hero.player->Dineros, 321);
}

TEST_F(CloudSaveTest, UnreadableCloudTextFallsBackToTheLocalRecord) {
  Device device;
  device.settings->SetString(SaveLoadInventory::datosStr, RecordWith(321));
  device.account["GrallwickNubeData"] = FileOf("{\"Dineros\": 99999");
  Session s(others, device);
  s.Run(1);
  ASSERT_TRUE(s.Loaded());
  EXPECT_EQ(s.hero.player->Dineros, 321);
  EXPECT_EQ(s.world.settings().GetString(SaveLoadInventory::unreadableStr), "{\"Dineros\": 99999");
}

TEST_F(CloudSaveTest, CloudTextWithoutUsableMoneyDoesNotWin) {
  for (const char* cloudText :
       {"{}", "{\"Orbes\": 5, \"other\": true}", "{\"Dineros\": \"99999\"}", "[1, 2]"}) {
    SCOPED_TRACE(cloudText);
    Device device;
    device.settings->SetString(SaveLoadInventory::datosStr, RecordWith(321));
    device.settings->SetString(SaveLoadInventory::cloudSyncedStr,
                               SaveLoadInventory::ProgressHash(RecordWith(321)));
    device.account["GrallwickNubeData"] = FileOf(cloudText);
    Session s(others, device);
    s.Run(1);
    ASSERT_TRUE(s.Loaded());
    EXPECT_EQ(s.hero.player->Dineros, 321);
    EXPECT_EQ(s.world.settings().GetString(SaveLoadInventory::unreadableStr), cloudText);
    EXPECT_EQ(DinerosIn(s.world.settings().GetString(SaveLoadInventory::datosStr)), 321);
  }
}

TEST_F(CloudSaveTest, DamagedLocalRecordIsKeptAsideWhenTheCloudCopyLoads) {
  Device device;
  device.settings->SetString(SaveLoadInventory::datosStr, "{\"Dineros\": 1");
  device.settings->SetInt(SaveLoadInventory::cloudPendingStr, 1);
  device.account["GrallwickNubeData"] = FileOf(RecordWith(5000));
  Session s(others, device);
  s.Run(1);
  ASSERT_TRUE(s.Loaded());
  EXPECT_EQ(s.hero.player->Dineros, 5000);
  EXPECT_EQ(s.world.settings().GetString(SaveLoadInventory::unreadableStr), "{\"Dineros\": 1");
}

TEST_F(CloudSaveTest, UnpublishedOrWithoutServicesTheLocalRecordLoadsShortlyAfterStart) {
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    WorldOptions o;
    o.settings = std::make_unique<MemorySettings>();
    o.settings->SetString(SaveLoadInventory::datosStr, RecordWith(55));
    World w(std::move(o));
    Hero h = BuildHero(w);
    if (variant == 0) BuildCloud(w).gamePublished = false;  // switched off
    if (variant == 1) BuildCloud(w);                        // no game-services backend
    // variant 2: no cloud service object at all
    w.RunFor(0.05);
    EXPECT_FALSE(SaveLoadInventory::isLoadedFirst);
    w.RunFor(0.1);
    EXPECT_TRUE(SaveLoadInventory::isLoadedFirst);
    EXPECT_EQ(h.player->Dineros, 55);
    if (GooglePlayServicesManager::instance) {
      EXPECT_EQ(GooglePlayServicesManager::instance->GPGSloadingScreen, 1.f);
    }
  }
}

TEST_F(CloudSaveTest, AlreadySignedInRunsTheSuccessActionsOnce) {
  for (double callbackDelay : {-1.0, 5.0}) {
    SCOPED_TRACE(callbackDelay);
    Device device;
    device.account["GrallwickNubeData"] = FileOf(RecordWith(4444));
    Session s(others, device, [callbackDelay](MemoryGameServices& m) {
      if (callbackDelay < 0)
        m.SetSignedIn(true);  // signed in on the device before the game starts
      else
        m.signInDelay = callbackDelay;  // the callback comes after the 3 s check
    });
    if (callbackDelay > 0) {
      // The platform reports the player signed in before its callback arrives.
      s.Run(1);
      s.services->SetSignedIn(true);
    }
    s.Run(8);
    EXPECT_TRUE(s.Loaded());
    EXPECT_EQ(s.hero.player->Dineros, 4444);
    EXPECT_FALSE(s.cloud->isSigning);
    EXPECT_EQ(s.cloud->GPGSloadingScreen, 1.f);
    EXPECT_EQ(s.Logged("GPGS: Login success!"), 1);
    EXPECT_EQ(s.services->readCalls, 1);
  }
}

TEST_F(CloudSaveTest, LoadWaitingForSignInGoesOnOnceSignedInAgain) {
  Device device;
  Session s(others, device);
  s.Run(1);
  ASSERT_TRUE(s.Loaded());
  s.services->SetSignedIn(false);
  SaveLoadInventory::LoadInventory(*s.hero.itemManager, RecordWith(2468));
  EXPECT_TRUE(SaveLoadInventory::isTryingToLoad);
  s.Run(1.5);
  EXPECT_FALSE(SaveLoadInventory::isTryingToLoad);
  EXPECT_EQ(s.hero.player->Dineros, 2468);
  EXPECT_EQ(s.services->authenticateCalls, 2);
}

TEST_F(CloudSaveTest, AWriteStaysAWriteWhenAReadIsOpenedMeanwhile) {
  Device device;
  device.settings->SetString(SaveLoadInventory::datosStr, RecordWith(10));
  Session s(others, device);
  s.Run(1);
  ASSERT_TRUE(s.Loaded());
  s.services->openDelay = 1;
  const std::string text = RecordWith(4321);
  s.world.settings().SetString(SaveLoadInventory::datosStr, text);
  s.cloud->OpenSave(true, text);
  s.cloud->OpenSave(false, "");
  EXPECT_TRUE(s.cloud->isSaving == false);
  s.Run(2);
  EXPECT_EQ(s.services->commitCalls, 1);
  EXPECT_EQ(s.services->readCalls, 2);
  EXPECT_EQ(s.CloudText(), text);
}

TEST_F(CloudSaveTest, DeleteAllProgressAfterReinstallRestoresTheStartNotTheCloud) {
  Device device;  // reinstalled: nothing stored, the account has progress
  device.account["GrallwickNubeData"] = FileOf(RecordWith(5000));
  Session s(others, device);
  s.hero.itemManager->AddItem({1, 103, {}});  // the scene's starting weapon
  s.Run(1);
  ASSERT_EQ(s.hero.player->Dineros, 5000);
  EXPECT_EQ(DinerosIn(s.world.settings().GetString(SaveLoadInventory::backupStr)), 100);

  s.hero.player->loadBackup = true;
  SaveLoadInventory::LoadInventory(*s.hero.itemManager, "");
  EXPECT_EQ(s.hero.player->Dineros, 100);
  // A cloud read later in the session is not applied over it.
  s.cloud->SignIn();
  s.Run(2);
  EXPECT_EQ(s.services->readCalls, 2);
  EXPECT_EQ(s.hero.player->Dineros, 100);
}

TEST(CloudText, AsciiEncodingAndDateForms) {
  const auto bytes = GooglePlayServicesManager::ToAscii(
      "a\xC3\xB1"
      "b\xE2\x82\xAC"
      "c\xF0\x9F\x98\x80"
      "d\xFF");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "a?b?c?d?");
  EXPECT_EQ(GooglePlayServicesManager::FromAscii({'x', 0xC3, 'y'}), "x?y");
  const LocalDateTime t{2026, 3, 4, 0, 5, 6, 0};
  const std::pair<const char*, const char*> forms[] = {
      {"en-US", "3/4/2026 12:05:06 AM"}, {"de-DE", "04.03.2026 00:05:06"},
      {"fr-FR", "04/03/2026 00:05:06"},  {"pt-BR", "04/03/2026 00:05:06"},
      {"ja-JP", "2026/03/04 0:05:06"},   {"zh-CN", "2026/3/4 0:05:06"},
      {"", "03/04/2026 00:05:06"},
  };
  for (const auto& [culture, text] : forms)
    EXPECT_EQ(GooglePlayServicesManager::FormatDateTime(t, culture), text);
}

}  // namespace
}  // namespace gw::test
