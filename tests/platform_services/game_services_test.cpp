// The game-services backends: the scripted in-memory one and the folder store.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/services/folder_game_services.hpp"
#include "platform/services/memory_game_services.hpp"

namespace gw::test {
namespace {

// Checks two saved-game backends with the same callback interface: one in memory, whose delays and
// statuses the test sets, and one that keeps saves as files in a folder. The tests make a request,
// call Poll to have it answered, and then inspect what the callback stored. Signing in comes
// first, because opening while signed out answers with an error, and opening yields the metadata
// that reads and commits take. The folder tests also call the direct file functions and tamper
// with the folder between calls.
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
  // The explicit length keeps the zero byte inside the view. Built from the pointer alone, it
  // would end after the first letter and test another name.
  EXPECT_FALSE(IsValidSavedGameName(std::string_view("a\0b", 3)));
}

TEST(MemoryGameServices, AnswersComeAfterTheirScriptedDelays) {
  MemoryGameServices m;
  // An optional tells "not answered yet" apart from "answered false".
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
  // With this delay the commit is taken but neither answered nor stored: the text is still empty
  // after the poll at 100.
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
  // The file holds "hello" by now, so the empty bytes below show that a failed read hands over no
  // data.
  m.readStatus = SavedGameRequestStatus::TimeoutError;
  m.ReadBinaryData(game, [&](SavedGameRequestStatus s, const GameServices::Bytes& b) {
    read = s;
    bytes = b;
  });
  m.Poll(100);
  EXPECT_EQ(read, SavedGameRequestStatus::TimeoutError);
  EXPECT_TRUE(bytes.empty());
  // The commit that was never answered counts as well.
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
    // Clears what an interrupted run may have left. The folder is not created here, so the first
    // write of a backend has to make it.
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Signs in, opens name, and returns the status and metadata.
  std::pair<SavedGameRequestStatus, SavedGameMetadata> Open(FolderGameServices& f,
                                                            std::string_view name) {
    std::pair<SavedGameRequestStatus, SavedGameMetadata> out{SavedGameRequestStatus::InternalError,
                                                             {}};
    // The caller must have signed in and polled already, otherwise the answer is
    // AuthenticationError.
    f.OpenWithAutomaticConflictResolution(
        name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseMostRecentlySaved,
        [&](SavedGameRequestStatus s, const SavedGameMetadata& g) {
          out = {s, g};
        });
    // The callback writes to a local by reference, so it has to run before this function returns.
    f.Poll(0);
    return out;
  }
};

TEST_F(FolderGameServicesTest, WriteReadRoundTripAcrossInstances) {
  {
    // The inner scope ends this instance, so the second one can find the save only on disk.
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
  // Counting the entries also catches a temporary file left under some other name.
  EXPECT_EQ(files, 1);
}

TEST_F(FolderGameServicesTest, NamesThatWouldLeaveTheFolderAreRefused) {
  // With the store one level down, "../escape" would land in the test's own folder, where the
  // check below can see it and TearDown removes it.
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
  // In turn: no header, a 99 with only five characters after it, a letter where the number
  // belongs, and a header with nothing after it.
  for (const char* content : {"garbage", "GWSAVE 1\n99\nshort", "GWSAVE 1\nx\n", "GWSAVE 1\n"}) {
    std::ofstream(f.PathOf("S"), std::ios::binary | std::ios::trunc) << content;
    std::string d;
    GameServices::Bytes b;
    EXPECT_FALSE(f.ReadFile("S", d, b)) << content;
  }
  f.Authenticate({});
  f.Poll(0);
  // A name with no file opens with Success, so a damaged save must answer differently or it would
  // pass for a new one.
  EXPECT_EQ(Open(f, "S").first, SavedGameRequestStatus::InternalError);
}

// What someone else may put where a saved game should be: each is an open failure
// with its reason logged, never followed, never read into memory, never blocking.
TEST_F(FolderGameServicesTest, ALinkADirectoryAPipeOrAHugeFileIsAFailureNotASave) {
  namespace fs = std::filesystem;
  std::vector<std::string> logged;
  FolderGameServices f(dir, [&logged](const std::string& l) { logged.push_back(l); });
  // The direct file functions work without signing in. This write also creates the folder that the
  // cases plant their entries in.
  ASSERT_TRUE(f.WriteFile("Outside", "d", B("someone else's")));
  const fs::path outside = f.PathOf("Outside");
  const fs::path path = f.PathOf("S");
  struct Case {
    const char* what;
    std::function<void()> plant;
    const char* logSays;
  };
  const Case cases[] = {
      {"a directory", [&] { fs::create_directory(path); }, "is a directory"},
      {"a link to a saved game elsewhere", [&] { fs::create_symlink(outside, path); },
       "is a symbolic link"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
      {"a 200 MB file",
       [&] {
         { std::ofstream(path) << "GWSAVE 1\n0\n"; }
         // The inner block has closed the stream, so the header is on disk before the file grows.
         // 200 shifted left by 20 is 209715200, the size expected in the log.
         fs::resize_file(path, 200u << 20);  // sparse: costs no disk
       },
       "is 209715200 bytes, over the limit"},
  };
  f.Authenticate({});
  f.Poll(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes a link itself and not its target, so the save called Outside survives for the check
    // at the end.
    fs::remove_all(path);
    c.plant();
    // Cleared for each case, so the first line below belongs to this one.
    logged.clear();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_EQ(Open(f, "S").first, SavedGameRequestStatus::InternalError);
    std::string d;
    GameServices::Bytes b;
    EXPECT_FALSE(f.ReadFile("S", d, b));
    EXPECT_TRUE(b.empty());
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // The peak never falls, so the difference shows any new high. Linux counts it in KB, which
    // makes the bound 64 MB, well under the 200 MB a full read would need.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "KB more memory at peak";
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find(c.logSays), std::string::npos) << logged.front();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(logged.front().rfind("Cloud store: S.gwsave ", 0), 0u) << logged.front();
  }
  std::string d;
  GameServices::Bytes b;
  ASSERT_TRUE(f.ReadFile("Outside", d, b));
  EXPECT_EQ(b, B("someone else's"));
}

// Links planted at the temporary file's possible paths and at the saved game's path
// point outside the folder; the write neither follows nor changes them.
TEST_F(FolderGameServicesTest, AWriteNeverGoesThroughAPlantedLink) {
  namespace fs = std::filesystem;
  // Made by hand because the links must be in place before the store's first write.
  fs::create_directories(dir / "cloud");
  const fs::path target = dir / "victim.txt";
  { std::ofstream(target) << "precious"; }
  FolderGameServices f(dir / "cloud");
  const std::string base = f.PathOf("S").string();
  fs::create_symlink(target, base + ".tmp");
  // The store runs in this process, so getpid gives the same id here as it would there.
  for (int k = 0; k < 4; ++k)
    fs::create_symlink(target,
                       base + "." + std::to_string(::getpid()) + "-" + std::to_string(k) + ".tmp");
  fs::create_symlink(target, base);
  // The write has to succeed although all these names are taken, not merely leave the target
  // alone.
  ASSERT_TRUE(f.WriteFile("S", "d", B("new")));
  EXPECT_FALSE(fs::is_symlink(base));  // the link itself was replaced
  std::string d;
  GameServices::Bytes b;
  ASSERT_TRUE(f.ReadFile("S", d, b));
  EXPECT_EQ(b, B("new"));
  std::ifstream in(target);
  // The empty braces make a default iterator, which marks the end of the stream, so the whole file
  // is compared.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

TEST_F(FolderGameServicesTest, SignedOutOpenFails) {
  FolderGameServices f(dir);
  // The helper starts from InternalError, so this status can only have come from the callback.
  EXPECT_EQ(Open(f, "S").first, SavedGameRequestStatus::AuthenticationError);
}

}  // namespace
}  // namespace gw::test
