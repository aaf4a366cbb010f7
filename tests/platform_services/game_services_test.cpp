// The game-services backends: the scripted in-memory one and the folder store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/services/folder_game_services.hpp"
#include "platform/services/memory_game_services.hpp"

namespace gw::test {
namespace {

GameServices::Bytes B(std::string_view s) {
  return {s.begin(), s.end()};
}

TEST(SavedGameName, OnlyNamesThatStayInTheFolder) {
  const std::pair<const char*, bool> cases[] = {
      {"GrallwickNubeData", true},
      {"slot-1_a.b", true},
      {"", false},
      {"..", false},
      {"../x", false},
      {"a/b", false},
      {"/etc/passwd", false},
      {".hidden", false},
      {"a\\b", false},
      {"a b", false},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsValidSavedGameName(name), ok) << name;
  EXPECT_FALSE(IsValidSavedGameName(std::string(101, 'a')));
  EXPECT_FALSE(IsValidSavedGameName(std::string_view("a\0b", 3)));
}

TEST(MemoryGameServices, AnswersComeAfterTheirScriptedDelays) {
  MemoryGameServices m;
  std::optional<bool> signedIn;
  m.signInDelay = 2;
  m.Authenticate([&](bool ok) { signedIn = ok; });
  m.Poll(1.9);
  EXPECT_FALSE(signedIn.has_value());
  EXPECT_FALSE(m.IsAuthenticated());
  m.Poll(2.0);
  EXPECT_EQ(signedIn, true);
  EXPECT_TRUE(m.IsAuthenticated());

  SavedGameMetadata game;
  std::optional<SavedGameRequestStatus> opened, committed, read;
  GameServices::Bytes bytes;
  m.OpenWithAutomaticConflictResolution("Save", DataSource::ReadCacheOrNetwork,
                                        ConflictResolutionStrategy::UseMostRecentlySaved,
                                        [&](SavedGameRequestStatus s, const SavedGameMetadata& g) {
                                          opened = s;
                                          game = g;
                                        });
  EXPECT_FALSE(opened.has_value());  // never inside the call
  m.Poll(2.0);
  ASSERT_EQ(opened, SavedGameRequestStatus::Success);
  EXPECT_EQ(m.Text("Save"), "");  // created empty
  m.commitDelay = MemoryGameServices::kNever;
  m.CommitUpdate(game, "d", B("lost"),
                 [&](SavedGameRequestStatus s, const SavedGameMetadata&) { committed = s; });
  m.Poll(100);
  EXPECT_FALSE(committed.has_value());
  EXPECT_EQ(m.Text("Save"), "");
  m.commitDelay = 0;
  m.CommitUpdate(game, "desc", B("hello"),
                 [&](SavedGameRequestStatus s, const SavedGameMetadata&) { committed = s; });
  m.Poll(100);
  EXPECT_EQ(committed, SavedGameRequestStatus::Success);
  EXPECT_EQ(m.files["Save"].description, "desc");
  m.readStatus = SavedGameRequestStatus::TimeoutError;
  m.ReadBinaryData(game, [&](SavedGameRequestStatus s, const GameServices::Bytes& b) {
    read = s;
    bytes = b;
  });
  m.Poll(100);
  EXPECT_EQ(read, SavedGameRequestStatus::TimeoutError);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(m.commitCalls, 2);
  EXPECT_EQ(ToString(SavedGameRequestStatus::InternalError), "InternalError");
}

TEST(MemoryGameServices, OpenWhileSignedOutFails) {
  MemoryGameServices m;
  std::optional<SavedGameRequestStatus> opened;
  m.OpenWithAutomaticConflictResolution(
      "Save", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseMostRecentlySaved,
      [&](SavedGameRequestStatus s, const SavedGameMetadata&) { opened = s; });
  m.Poll(0);
  EXPECT_EQ(opened, SavedGameRequestStatus::AuthenticationError);
}

class FolderGameServicesTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("gw_saves_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Signs in, opens name, and returns the status and metadata.
  std::pair<SavedGameRequestStatus, SavedGameMetadata> Open(FolderGameServices& f,
                                                            std::string_view name) {
    std::pair<SavedGameRequestStatus, SavedGameMetadata> out{SavedGameRequestStatus::InternalError,
                                                             {}};
    f.OpenWithAutomaticConflictResolution(
        name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseMostRecentlySaved,
        [&](SavedGameRequestStatus s, const SavedGameMetadata& g) {
          out = {s, g};
        });
    f.Poll(0);
    return out;
  }
};

TEST_F(FolderGameServicesTest, WriteReadRoundTripAcrossInstances) {
  {
    FolderGameServices f(dir);
    bool ok = false;
    f.Authenticate([&](bool s) { ok = s; });
    f.Poll(0);
    ASSERT_TRUE(ok && f.IsAuthenticated());
    auto [status, game] = Open(f, "GrallwickNubeData");
    ASSERT_EQ(status, SavedGameRequestStatus::Success);
    std::optional<SavedGameRequestStatus> committed;
    f.CommitUpdate(game, "Saved at: now", B("{\"a\":1}\n"),
                   [&](SavedGameRequestStatus s, const SavedGameMetadata&) { committed = s; });
    f.Poll(0);
    EXPECT_EQ(committed, SavedGameRequestStatus::Success);
    EXPECT_FALSE(std::filesystem::exists(f.PathOf("GrallwickNubeData").string() + ".tmp"));
  }
  FolderGameServices f(dir);
  f.Authenticate({});
  f.Poll(0);
  auto [status, game] = Open(f, "GrallwickNubeData");
  ASSERT_EQ(status, SavedGameRequestStatus::Success);
  EXPECT_EQ(game.description, "Saved at: now");
  GameServices::Bytes bytes;
  f.ReadBinaryData(game, [&](SavedGameRequestStatus, const GameServices::Bytes& b) { bytes = b; });
  f.Poll(0);
  EXPECT_EQ(bytes, B("{\"a\":1}\n"));
  // Exactly one file per saved game in the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(FolderGameServicesTest, NamesThatWouldLeaveTheFolderAreRefused) {
  FolderGameServices f(dir / "inner");
  f.Authenticate({});
  f.Poll(0);
  for (const char* name : {"../escape", "/tmp/x", "a/b", ".."}) {
    EXPECT_EQ(Open(f, name).first, SavedGameRequestStatus::BadInputError) << name;
    EXPECT_FALSE(f.WriteFile(name, "", B("x")));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "escape.gwsave"));
}

TEST_F(FolderGameServicesTest, DamagedFileReadsAsAnErrorAndNotAsAnEmptySave) {
  FolderGameServices f(dir);
  ASSERT_TRUE(f.WriteFile("S", "d", B("data")));
  for (const char* content : {"garbage", "GWSAVE 1\n99\nshort", "GWSAVE 1\nx\n", "GWSAVE 1\n"}) {
    std::ofstream(f.PathOf("S"), std::ios::binary | std::ios::trunc) << content;
    std::string d;
    GameServices::Bytes b;
    EXPECT_FALSE(f.ReadFile("S", d, b)) << content;
  }
  f.Authenticate({});
  f.Poll(0);
  EXPECT_EQ(Open(f, "S").first, SavedGameRequestStatus::InternalError);
}

TEST_F(FolderGameServicesTest, SignedOutOpenFails) {
  FolderGameServices f(dir);
  EXPECT_EQ(Open(f, "S").first, SavedGameRequestStatus::AuthenticationError);
}

}  // namespace
}  // namespace gw::test
