// End to end: `grallwick save` on a data folder the game wrote, with records planted
// straight into its store.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/game_runner.hpp"

namespace gw {
namespace {

using json = nlohmann::ordered_json;

// 2025-06-01 12:00 at UTC as a packed local date (kind bits 10, 100 ns ticks since
// 0001-01-01).
constexpr long long kJune1Noon = -8584528276854775808LL;

// A file that cannot be opened reads as an empty string, so a comparison of two readings proves
// something only when the file exists.
std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tests let the game write a real store, plant records in it through Sql, run the tool as a
// separate process, and then compare its output, its exit code and the bytes of the store.
class SaveToolE2eTest : public test::GameRunner {
 protected:
  // Computed on each call, because a test may change dataName and the store's path has to follow.
  std::filesystem::path data() const { return dir / dataName; }
  std::filesystem::path db() const { return data() / "settings.db"; }

  // A first game that saved 510 money; returns its record.
  json FirstGame() {
    // The record comes from the game itself, so it has every field in the game's own shape. If
    // nothing was saved, Get returns "" and the parse below throws, which fails the test.
    const test::GameOutput r =
        Play("tap AcceptButton\nwait 2\ndebug dineros 10\nsave\nwait 2\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return json::parse(Get("_FINALDATA"));
  }
  // The fixed offset makes dates print the same in any time zone. Errors are merged into the
  // output, so Has finds them as well.
  test::GameOutput Tool(const std::string& args) {
    return Exec(test::Quote(GRALLWICK_BIN) + " save " + args + " --data-dir " +
                test::Quote(data().string()) + " --utc-offset +00:00 < /dev/null 2>&1");
  }
  // The store's string under key ("" when absent), read and written as the game's
  // settings table holds them.
  std::string Get(const std::string& key) {
    std::string value;
    Sql("SELECT value FROM settings WHERE key = ?1", key, "", &value);
    return value;
  }
  void Put(const std::string& key, const std::string& text) {
    Sql("INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, 0, ?2)", key, text);
  }
  // The game's flag that the stored record has not reached the cloud yet.
  void MarkPendingUpload() {
    // Here the value is a number written into the statement with kind 1, where Put stores text
    // with kind 0; only the key is bound.
    Sql("INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, 1, 1)", "_CLOUDPENDING", "");
  }
  // Each call opens and closes its own connection, so no handle of the test is left on the store
  // when the tool or the game runs. The result goes through out because ASSERT needs a void
  // function; a failed one leaves only this function, and the test goes on.
  void Sql(const char* sql, const std::string& a, const std::string& b,
           std::string* out = nullptr) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &h), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_bind_text(s, 1, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
    // An empty b is not bound: the lookup has no second parameter, and in an insert SQLite takes
    // an unbound one as NULL.
    if (!b.empty()) sqlite3_bind_text(s, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    // Only a query yields a row; an insert leaves out alone. The text is copied here because
    // SQLite's pointer dies with the statement.
    if (sqlite3_step(s) == SQLITE_ROW && out)
      *out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(h);
  }
};

// One row per defect that the loader repairs (the same damages as its own table), and
// the texts that it cannot read at all.
struct CheckCase {
  // text receives a copy of the sound record and returns what to store. line has to appear
  // somewhere in the output. The exit code is 0 for a sound or absent record, 1 for repairable
  // damage and 2 for text that is no record.
  const char* name;
  std::function<std::string(json)> text;
  const char* line;
  int exitCode;
};

TEST_F(SaveToolE2eTest, CheckListsWhatTheLoaderRepairsWithTheExitCodes) {
  const json good = FirstGame();
  // Turns an edit in place into a function from record to text. The record is taken by value, so
  // good stays whole and no row sees the damage of another.
  auto damaged = [](std::function<void(json&)> f) {
    return [f](json j) {
      f(j);
      return j.dump(4);
    };
  };
  const std::vector<CheckCase> cases = {
      {"the game's own record", [](json j) { return j.dump(4); }, "_FINALDATA: sound", 0},
      {"no record", [](json) { return std::string(); }, "_FINALDATA: no record", 0},
      {"int of the wrong type", damaged([](json& j) { j["Orbes"] = "12"; }), "Orbes: unusable", 1},
      {"int too large", damaged([](json& j) { j["Shards"] = 3000000000LL; }), "Shards: unusable",
       1},
      {"models not an array", damaged([](json& j) { j["models"] = 5; }), "models: unusable", 1},
      {"a short claimed list",
       damaged([](json& j) { j["tasks"]["claimed"] = json::array({true}); }),
       "tasks.claimed: unusable", 1},
      {"medkit missing", damaged([](json& j) { j.erase("medkit"); }), "medkit: missing", 1},
      {"an unusable table", damaged([](json& j) { j["mesa"][1] = "broken"; }), "mesa[1]: unusable",
       1},
      {"a packed date of the wrong type",
       damaged([](json& j) { j["mesa"][0]["lastTime"] = "-8584967000000000000"; }),
       "mesa[0].lastTime: unusable", 1},
      {"negative money not yet repaired", damaged([](json& j) {
         j["Dineros"] = -40;
         j["fixedNegativeDineros"] = false;
       }),
       "Dineros: negative", 1},
      {"no money: the stored record still loads repaired",
       damaged([](json& j) { j.erase("Dineros"); }), "Dineros: missing", 1},
      {"not JSON", [](json) { return std::string("{\"Dineros\": 5000, \"models\": ["); },
       "_FINALDATA: not a save record: unreadable", 2},
      {"not an object", [](json) { return std::string("[1, 2]"); },
       "_FINALDATA: not a save record: unreadable", 2},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    Put("_FINALDATA", c.text(good));
    // Read after Put, so a difference later on can only come from the tool.
    const std::string before = FileBytes(db());
    const test::GameOutput r = Tool("check");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    EXPECT_TRUE(r.Has(c.line)) << r.out;
    EXPECT_TRUE(FileBytes(db()) == before) << "check never writes";
  }
}

TEST_F(SaveToolE2eTest, ShowGivesEveryFieldAndDecodesPackedDates) {
  json full = FirstGame();
  full["Dineros"] = 123456;
  full["Orbes"] = 321;
  full["Shards"] = 17;
  full["carPurchased"] = json::array({true, false, true});
  // Adding 2^63 to the constant removes the kind bits and leaves 638843760000000000 ticks. At
  // 864000000000 ticks a day that is 739402.5 days, the half being noon, and with the offset
  // +00:00 it must print as 12:00.
  full["mesa"][0]["lastTime"] = kJune1Noon;
  full["mesa"][0]["unlocked"] = true;
  Put("_FINALDATA", full.dump(4));
  Put("_UNREADABLEDATA", "not json");
  MarkPendingUpload();
  const std::string before = FileBytes(db());

  const test::GameOutput r = Tool("show");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.Has("Record _FINALDATA: ")) << r.out;
  EXPECT_TRUE(r.Has(", sound\n")) << r.out;
  // Goes through the record itself, so a field the game adds later is checked too. The line break
  // and two spaces tie the match to a top-level field.
  for (const auto& [key, value] : full.items())
    EXPECT_TRUE(r.Has("\n  " + key + ":")) << key << " not shown:\n" << r.out;
  EXPECT_TRUE(r.Has("  Dineros: 123456\n")) << r.out;
  EXPECT_TRUE(r.Has("  carPurchased: [true, false, true]\n")) << r.out;
  EXPECT_TRUE(r.Has("      lastTime: 2025-06-01 12:00\n")) << r.out;
  EXPECT_TRUE(r.Has("Kept copies:\n  _FINALDATA: ")) << r.out;
  EXPECT_TRUE(r.Has("  _UNREADABLEDATA: 8 bytes\n")) << r.out;
  EXPECT_TRUE(r.Has("Cloud copy: ")) << r.out;
  EXPECT_TRUE(r.Has("the stored record is pending upload")) << r.out;

  const test::GameOutput j = Tool("show --json");
  ASSERT_EQ(j.exitCode, 0) << j.out;
  const json shown = json::parse(j.out);
  EXPECT_EQ(shown["record"]["Dineros"], 123456);
  EXPECT_EQ(shown["state"], "sound");
  EXPECT_EQ(shown["copies"]["_UNREADABLEDATA"], 8);
  EXPECT_TRUE(shown["cloud"]["pendingUpload"].get<bool>());

  const test::GameOutput bad = Tool("show --key _UNREADABLEDATA");
  EXPECT_TRUE(bad.Has("Record _UNREADABLEDATA: 8 bytes, not a record\n")) << bad.out;
  EXPECT_TRUE(FileBytes(db()) == before) << "show never writes";
}

TEST_F(SaveToolE2eTest, RestoreOfEachKindLoadsInTheGameAndKeepsTheReplacedRecord) {
  const char* kinds[] = {"backup", "unreadable", "unsynced", "cloud"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    // A folder for each kind: the first game starts anew, and no copy from the previous round can
    // satisfy this one.
    dataName = std::string("data-") + kind;
    json record = FirstGame();
    // The cloud copy holds the 510 of the first game; the local record moves on.
    std::string wanted = "510";
    if (std::string(kind) != "cloud") {
      json copy = record;
      copy["Dineros"] = 777;
      wanted = "777";
      Put(std::string(kind) == "backup"       ? "_BACKUPDATA"
          : std::string(kind) == "unreadable" ? "_UNREADABLEDATA"
                                              : "_UNSYNCEDDATA",
          copy.dump(4));
    }
    // Changed only after the copy was taken, so 999 differs from both 777 and 510: a restore that
    // did nothing would show up in the game.
    record["Dineros"] = 999;
    const std::string replaced = record.dump(4);
    Put("_FINALDATA", replaced);

    const test::GameOutput r = Tool(std::string("restore ") + kind);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(r.Has("is now the current record")) << r.out;
    EXPECT_TRUE(r.Has("Dineros " + wanted)) << r.out;
    EXPECT_TRUE(r.Has("the record it replaced is kept under _UNSYNCEDDATA")) << r.out;
    // For "unsynced" the source and the place for the replaced record are the same key, so the
    // tool has to read the 777 copy before it stores the 999 record there.
    EXPECT_EQ(Get("_UNSYNCEDDATA"), replaced);

    const test::GameOutput game = Play("wait 2\nshow hud\nquit\n");
    EXPECT_TRUE(game.Has("Dineros: " + wanted + "\n")) << game.out;
  }
}

TEST_F(SaveToolE2eTest, ImportRefusesABrokenFileAndRoundTripsAnExport) {
  FirstGame();
  const std::filesystem::path broken = dir / "broken.json";
  // JSON cut off in the middle, so it cannot be parsed at all.
  std::ofstream(broken) << "{\"Dineros\": 5000, \"models\": [";
  const std::string before = FileBytes(db());
  const test::GameOutput r = Tool("import " + test::Quote(broken.string()));
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_TRUE(r.Has("is not a save record (not a record); nothing imported")) << r.out;
  EXPECT_TRUE(FileBytes(db()) == before) << "the store is unchanged byte for byte";

  const std::filesystem::path file = dir / "record.json";
  ASSERT_EQ(Tool("export " + test::Quote(file.string())).exitCode, 0);
  json exported = json::parse(FileBytes(file));
  EXPECT_EQ(exported["Dineros"], 510);
  // A new sum tells the imported record from the 510 still in the store; without it the game's
  // output would prove nothing.
  exported["Dineros"] = 4242;
  std::ofstream(file, std::ios::trunc) << exported.dump(4);
  const test::GameOutput in = Tool("import " + test::Quote(file.string()));
  ASSERT_EQ(in.exitCode, 0) << in.out;
  EXPECT_TRUE(in.Has("kept under _UNSYNCEDDATA")) << in.out;
  EXPECT_EQ(json::parse(Get("_UNSYNCEDDATA"))["Dineros"], 510);
  EXPECT_TRUE(Play("wait 2\nshow hud\nquit\n").Has("Dineros: 4242\n"));

  // The target is the store itself, which an export would overwrite.
  const test::GameOutput inside = Tool("export " + test::Quote((data() / "settings.db").string()));
  EXPECT_EQ(inside.exitCode, 2) << inside.out;
  EXPECT_TRUE(inside.Has("will not export into the data folder")) << inside.out;
}

TEST_F(SaveToolE2eTest, AFolderThatARunningGameHoldsIsRefused) {
  FirstGame();
  const std::string before = FileBytes(db());
  // The game holds its folder's lock file while it runs; so does this test.
  const int fd = ::open((data() / "lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes the test fail instead of hang if the lock is taken. A flock lock belongs to this
  // one open of the file, so it also conflicts with another open of it in a different process.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  for (const char* args : {"show", "check", "restore backup"}) {
    const test::GameOutput r = Tool(args);
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
    EXPECT_TRUE(r.Has("is in use by a running game")) << args << ": " << r.out;
  }
  ::close(fd);
  EXPECT_TRUE(FileBytes(db()) == before);
  // Closing the descriptor released the lock. The same folder now passes, so the lock alone caused
  // the refusals.
  EXPECT_EQ(Tool("check").exitCode, 0);
}

TEST_F(SaveToolE2eTest, AStoreThatIsNotTheGamesIsReportedAndLeftAsItWas) {
  // No game has run in this test, so the folder has to be made by hand.
  std::filesystem::create_directories(data());
  { std::ofstream(db(), std::ios::binary) << "this is not a database, just some bytes"; }
  // The block above has closed the stream, so all its bytes are on disk when they are read here.
  const std::string before = FileBytes(db());
  for (const char* args : {"show", "check", "restore backup"}) {
    const test::GameOutput r = Tool(args);
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
    EXPECT_TRUE(r.Has("is not usable")) << args << ": " << r.out;
  }
  // Even the restore, which would write to a usable store, must leave these bytes alone.
  EXPECT_TRUE(FileBytes(db()) == before);
}

}  // namespace
}  // namespace gw
