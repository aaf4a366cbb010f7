/*
 * Checks the settings store against real files: a test opens it on a path in its own temporary
 * folder, changes values, closes it by ending the owner's scope, and reopens it to see what the
 * file holds. Crashes are played by a forked child that leaves through _exit in a write hook, so
 * its destructors never run and the parent inspects what stayed on disk. Locks are played by a
 * second, raw SQLite connection. Where a handle is closed matters to the results, because closing
 * is also a moment at which refused writes are tried again.
 */
#include "platform/io/sqlite_settings.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace gw {
namespace {

namespace fs = std::filesystem;

// A per-test folder, removed afterwards.
class SqliteSettingsTest : public ::testing::Test {
 protected:
  // mkdtemp writes the folder's real name over the X characters, so the pattern has to be a
  // mutable string. The path names a file that does not exist yet; the first opening creates it.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gw-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "settings.db").string();
  }
  void TearDown() override {
    std::error_code ec;
    // A folder that lost its permissions could not be emptied, so they are given back first. The
    // error_code overloads keep a failed clean-up from throwing.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  // Failures here are recorded but do not stop the test, since ASSERT macros cannot be used in a
  // function that returns a value. The result may therefore be null, and a test that must not go
  // on without a store asserts it itself.
  std::unique_ptr<SqliteSettings> OpenOk(SqliteSettingsOptions options = {}) {
    std::string error;
    auto s = SqliteSettings::Open(path, &error, std::move(options));
    EXPECT_TRUE(s) << error;
    EXPECT_EQ(error, "");
    return s;
  }
  static std::string ReadFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir;
  std::string path;
};

TEST_F(SqliteSettingsTest, ValuesSurviveClosingAndReopening) {
  {
    auto s = OpenOk();
    ASSERT_TRUE(s);
    EXPECT_TRUE(fs::exists(path));  // a missing file is created
    s->SetString("_FINALDATA", "{\"Dineros\": 300}");
    s->SetInt("_GDPR", 1);
    // 12.25 has an exact binary form, so the check after reopening can ask for equality instead of
    // a tolerance.
    s->SetFloat("CamSens01", 12.25f);
    s->SetInt("gone", 5);
    s->SetString("cleared", "x");
    // An emptied value is not a deleted one: after reopening, the key still exists and its empty
    // string wins over the caller's fallback.
    s->SetString("cleared", "");
    s->DeleteKey("gone");
    s->DeleteKey("never there");
    EXPECT_EQ(s->pendingWrites(), 0u);
    EXPECT_EQ(s->lastError(), "");
  }
  auto s = OpenOk();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetString("_FINALDATA"), "{\"Dineros\": 300}");
  EXPECT_EQ(s->GetInt("_GDPR"), 1);
  EXPECT_EQ(s->GetFloat("CamSens01"), 12.25f);
  EXPECT_FALSE(s->HasKey("gone"));
  EXPECT_TRUE(s->HasKey("cleared"));
  EXPECT_EQ(s->GetString("cleared", "fallback"), "");
  EXPECT_EQ(s->GetInt("missing", -4), -4);
  s->DeleteAll();
  // The first store is closed before the second opens, so what is read next comes from the file
  // and not from memory.
  s.reset();
  s = OpenOk();
  EXPECT_FALSE(s->HasKey("_FINALDATA"));
  EXPECT_FALSE(s->HasKey("_GDPR"));
}

TEST_F(SqliteSettingsTest, EachKeyKeepsItsKindAndOtherKindsReadAsTheFallback) {
  {
    auto s = OpenOk();
    // The same five is stored as int, float and string, so the kind cannot be guessed from the
    // value; it has to be kept with the key.
    s->SetInt("i", 5);
    s->SetFloat("f", 5.f);
    s->SetString("s", "5");
    s->SetInt("changed", 1);
    s->SetFloat("changed", 0.5f);  // a new kind replaces the old value
    s->SetInt("min", INT32_MIN);
    // A text form with a few fixed decimals would turn this into 0.
    s->SetFloat("tiny", 1e-30f);
  }
  auto s = OpenOk();
  EXPECT_EQ(s->GetInt("i"), 5);
  EXPECT_EQ(s->GetFloat("i", -1.f), -1.f);
  EXPECT_EQ(s->GetString("i", "fb"), "fb");
  EXPECT_EQ(s->GetFloat("f"), 5.f);
  EXPECT_EQ(s->GetInt("f", -1), -1);
  EXPECT_EQ(s->GetString("s"), "5");
  EXPECT_EQ(s->GetInt("s", -1), -1);
  EXPECT_EQ(s->GetFloat("changed"), 0.5f);
  EXPECT_EQ(s->GetInt("changed", -1), -1);
  EXPECT_EQ(s->GetInt("min"), INT32_MIN);
  EXPECT_EQ(s->GetFloat("tiny"), 1e-30f);
}

TEST_F(SqliteSettingsTest, KeysAndValuesAreDataNotSql) {
  const std::string evilKey = "'; DROP TABLE settings; --";
  // The length is given because the string holds a NUL after its first character; without it the
  // constructor would stop at "a". The seven bytes also include two that are not valid UTF-8 and
  // both kinds of quote.
  const std::string bytes("a\0b\xFF\xFE'\"", 7);
  {
    auto s = OpenOk();
    s->SetString("keep", "kept");
    s->SetString(evilKey, "x'); DELETE FROM settings; --");
    s->SetString(bytes, bytes);
    s->SetString("big", std::string(1 << 20, 'z'));
  }
  auto s = OpenOk();
  EXPECT_EQ(s->GetString("keep"), "kept");
  EXPECT_EQ(s->GetString(evilKey), "x'); DELETE FROM settings; --");
  EXPECT_EQ(s->GetString(bytes), bytes);
  EXPECT_EQ(s->GetString("big").size(), 1u << 20);
}

// A writer that dies inside its transaction, before the commit, leaves the value
// that was there before: small changes that never left memory and large ones that
// had already reached the file with a rollback journal beside it.
TEST_F(SqliteSettingsTest, ACrashInTheMiddleOfAWriteLeavesThePreviousValue) {
  // 8 << 20 is 8,388,608 bytes, more than SQLite's default page cache of about 2 MB, so changed
  // pages spill to the file before the commit. Sixteen bytes stay in memory.
  for (std::size_t size : {std::size_t{16}, std::size_t{8} << 20}) {
    SCOPED_TRACE(size);
    {
      auto s = OpenOk();
      s->SetString("_FINALDATA", "previous");
      s->SetInt("other", 7);
    }
    // The store above is closed before the fork, because an open SQLite connection must not be
    // carried into a child process.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SqliteSettingsOptions options;
      // _exit skips destructors and exit handlers, so nothing gets the chance to commit or roll
      // back. Status 42 means the hook was reached, 1 that the file did not open, 2 that the write
      // finished without the hook.
      options.beforeCommit = [] { _exit(42); };
      std::string error;
      auto s = SqliteSettings::Open(path, &error, options);
      if (!s) _exit(1);
      s->SetString("_FINALDATA", std::string(size, 'n'));
      _exit(2);  // the hook did not run
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);
    // This has to be looked at before the file is opened again: SQLite then rolls the unfinished
    // write back from the journal and removes it.
    if (size > 1000000) {
      EXPECT_TRUE(fs::exists(path + "-journal"));  // the write had reached the file
    }
    auto s = OpenOk();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("_FINALDATA"), "previous");
    EXPECT_EQ(s->GetInt("other"), 7);
    // The file is sound again: the next write goes through.
    s->SetString("_FINALDATA", "next");
    s.reset();
    EXPECT_EQ(OpenOk()->GetString("_FINALDATA"), "next");
  }
}

TEST_F(SqliteSettingsTest, AFileThatIsNotASettingsDatabaseIsReportedAndLeftAlone) {
  struct Case {
    const char* what;
    std::string content;
  };
  std::string otherSchema;
  {
    // A database of another program with a table of the same name.
    const std::string p = (dir / "other.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    sqlite3_exec(
        db, "CREATE TABLE settings(name TEXT, data BLOB); INSERT INTO settings VALUES('a', 'b')",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The bytes are taken after the close, when the other program's data is complete on disk.
    otherSchema = ReadFile(p);
  }
  // The literal has 15 characters; the NUL added next completes the 16-byte mark that opens an
  // SQLite file. The file thus passes for a database at first sight, and only the 200 bytes after
  // the mark are nonsense.
  std::string truncatedHeader = "SQLite format 3";
  truncatedHeader.push_back('\0');
  truncatedHeader += std::string(200, '\x7F');
  std::string foreignTables;
  {
    // Another program's database: its own tables and no settings table (the game
    // must not add one).
    const std::string p = (dir / "foreign.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE scores(player TEXT, points INT); INSERT INTO scores VALUES('a', 1)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    foreignTables = ReadFile(p);
  }
  const Case cases[] = {
      {"text", "This is my shopping list, not a database.\n" + std::string(5000, 'x')},
      {"binary", std::string(4096, '\xAB')},
      {"broken header", truncatedHeader},
      {"other schema", otherSchema},
      {"another program's tables", foreignTables},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content; }
    std::string error;
    auto s = SqliteSettings::Open(path, &error);
    EXPECT_FALSE(s);
    EXPECT_NE(error.find("settings file"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), c.content);  // nothing written over it
  }
  std::string error;
  EXPECT_FALSE(SqliteSettings::Open((dir / "no-such-dir" / "s.db").string(), &error));
  EXPECT_NE(error, "");
  // The error pointer is optional, so a refusal must also work with nowhere to put the message.
  EXPECT_FALSE(SqliteSettings::Open(dir.string(), nullptr));  // a folder
  // A symbolic link where the file should be is not followed: its target stays.
  fs::remove(path);
  const fs::path target = dir / "elsewhere.db";
  { std::ofstream(target) << "someone's file"; }
  fs::create_symlink(target, path);
  EXPECT_FALSE(SqliteSettings::Open(path, &error));
  EXPECT_NE(error, "");
  EXPECT_EQ(ReadFile(target.string()), "someone's file");
}

// Changes made in a batch are one transaction: a writer that dies between two of
// its keys, or just before the commit, leaves all of them as they were; a batch that
// commits writes them all. Keys are written in the order they were first changed.
TEST_F(SqliteSettingsTest, ABatchReachesTheFileWholeOrNotAtAll) {
  // "b" kills the child before its second key is written, and "commit" kills it after the third
  // key but before the transaction ends.
  for (const char* dieAt : {"b", "commit", ""}) {
    SCOPED_TRACE(dieAt);
    fs::remove(path);
    {
      auto s = OpenOk();
      s->SetString("a", "old");
      s->SetString("b", "old");
      s->SetInt("c", 1);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::string order;
      SqliteSettingsOptions options;
      // The hook gathers the keys as they are written, so a full batch spells "abc". The second
      // change to "a" neither adds a letter nor moves it to the end.
      options.beforeWrite = [&order, dieAt](std::string_view key) {
        order += key;
        if (key == dieAt) _exit(42);
      };
      options.beforeCommit = [&order, dieAt] {
        if (std::string_view(dieAt) == "commit") _exit(order == "abc" ? 42 : 3);
      };
      std::string error;
      auto s = SqliteSettings::Open(path, &error, options);
      if (!s) _exit(1);
      SettingsBatch batch(*s);
      s->SetString("a", "new");
      s->SetString("b", "new");
      s->DeleteKey("c");
      s->SetString("a", "newer");
      // Four changes touch three keys: "a" is changed twice but waits as one write holding its
      // latest value.
      if (s->pendingWrites() != 3u) _exit(4);  // nothing written before the batch ends
      _exit(batch.Commit() && order == "abc" ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    auto s = OpenOk();
    if (*dieAt) {
      EXPECT_EQ(WEXITSTATUS(status), 42);
      EXPECT_EQ(s->GetString("a"), "old");
      EXPECT_EQ(s->GetString("b"), "old");
      EXPECT_EQ(s->GetInt("c"), 1);
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(s->GetString("a"), "newer");
      EXPECT_EQ(s->GetString("b"), "new");
      EXPECT_FALSE(s->HasKey("c"));
    }
  }
}

TEST_F(SqliteSettingsTest, ALockedFileIsReportedAndRefusedWritesAreKeptUntilTheyLand) {
  { OpenOk()->SetString("_FINALDATA", "v1"); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE takes the lock at once, without waiting for a first write, so the opening
  // below already meets it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  SqliteSettingsOptions noWait;
  // With no waiting time the refusal comes immediately and the test does not stall.
  noWait.busyTimeoutMs = 0;
  std::string error;
  EXPECT_FALSE(SqliteSettings::Open(path, &error, noWait));
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);

  auto s = OpenOk(noWait);
  ASSERT_TRUE(s);
  std::string reported;
  s->SetErrorHandler([&reported](const std::string& m) { reported = m; });
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  s->SetString("_FINALDATA", "v2");
  s->SetInt("_GDPR", 1);
  EXPECT_NE(s->lastError(), "");
  EXPECT_EQ(reported, s->lastError());
  // Both keys wait, since the second refused write does not push out the first.
  EXPECT_EQ(s->pendingWrites(), 2u);
  EXPECT_EQ(s->GetString("_FINALDATA"), "v2");  // the session goes on with the new value
  s->Save();
  EXPECT_EQ(s->pendingWrites(), 2u);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  s->Save();
  EXPECT_EQ(s->pendingWrites(), 0u);
  EXPECT_EQ(s->lastError(), "");
  // A write still refused when the settings close is tried once more on closing.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  s->SetString("_FINALDATA", "v3");
  EXPECT_EQ(s->pendingWrites(), 1u);
  // The lock is released without a call to Save, so only the closing below can bring "v3" to the
  // file.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  s.reset();
  auto again = OpenOk();
  EXPECT_EQ(again->GetString("_FINALDATA"), "v3");
  EXPECT_EQ(again->GetInt("_GDPR"), 1);
}

TEST_F(SqliteSettingsTest, AReadOnlyFileIsReported) {
  // Root may write whatever the mode bits say, so the opening would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the root user";
  { OpenOk()->SetInt("a", 1); }
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  std::string error;
  EXPECT_FALSE(SqliteSettings::Open(path, &error));
  EXPECT_NE(error, "");
}

TEST_F(SqliteSettingsTest, AReadOnlyOpeningReadsEverythingAndNeverWrites) {
  SqliteSettingsOptions readOnly;
  readOnly.readOnly = true;
  std::string error;
  EXPECT_FALSE(SqliteSettings::Open(path, &error, readOnly)) << "a missing file is not created";
  EXPECT_FALSE(fs::exists(path));
  {
    auto s = OpenOk();
    s->SetString("_FINALDATA", "{\"Dineros\": 300}");
    s->SetInt("_CLOUDPENDING", 1);
  }
  const std::string before = ReadFile(path);
  {
    auto s = OpenOk(readOnly);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("_FINALDATA"), "{\"Dineros\": 300}");
    EXPECT_EQ(s->GetInt("_CLOUDPENDING"), 1);
    s->SetString("_FINALDATA", "changed");
    EXPECT_FALSE(s->Save());
    EXPECT_NE(s->lastError().find("open for reading only"), std::string::npos) << s->lastError();
  }
  // Compared after the store has closed, so a write attempted on closing would show too. A plain
  // boolean check also keeps the binary content out of a failure message.
  EXPECT_TRUE(ReadFile(path) == before) << "the file is unchanged byte for byte";
  EXPECT_FALSE(fs::exists(path + "-journal"));
}

}  // namespace
}  // namespace gw
