#pragma once

// Stored settings in an SQLite file: the app's backend of gw::Settings.
//
// Every Set / Delete outside a batch is its own transaction, and a batch is one
// transaction, committed with synchronous=FULL before the call returns, so a crash or
// power cut in the middle of a write leaves the state before it. Statements are
// prepared once with bound parameters; keys and values never become SQL text. Values
// are also kept in memory, so reads cost no disk access.
//
// A write that the file refuses (disk full, file locked or made read-only, a journal
// that cannot be created) is not lost: the new value stays in memory (reads see it),
// the key is kept as pending, lastError() says why and the error handler is told;
// the next write or Save() tries again, with everything pending in one transaction.
//
// The file is opened without following a symbolic link, and a database that holds
// anything but the settings table is refused untouched: it belongs to someone else.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/settings.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace gw {

struct SqliteSettingsOptions {
  // How long a write waits for another process's lock on the file, in ms (the game
  // waits on the main thread, so briefly; a refused write stays pending).
  int busyTimeoutMs = 250;
  // Opens an existing file for reading only (tools that look into a store): nothing
  // is created or written, not even the journal mode; every write is refused and
  // stays in memory, with lastError() saying why.
  bool readOnly = false;
  // Test hooks: called inside each write's transaction, before the statement that
  // writes a key (with the key; "" for deleting all) and just before the commit.
  std::function<void(std::string_view key)> beforeWrite;
  std::function<void()> beforeCommit;
};

class SqliteSettings final : public Settings {
 public:
  using Value = std::variant<std::string, int, float>;

  // Opens (or creates) the settings file at path. Returns null and sets *error when
  // the file is not a settings database (garbage, corrupt, another schema, another
  // program's tables), is a symbolic link, cannot be created, is read-only or is
  // locked by another writer.
  [[nodiscard]] static std::unique_ptr<SqliteSettings> Open(const std::string& path,
                                                            std::string* error,
                                                            SqliteSettingsOptions options = {});
  // Tries once more to write what is pending, then closes the file.
  ~SqliteSettings() override;
  SqliteSettings(const SqliteSettings&) = delete;
  SqliteSettings& operator=(const SqliteSettings&) = delete;

  [[nodiscard]] std::string GetString(std::string_view key,
                                      std::string_view fallback = "") const override;
  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const override;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  [[nodiscard]] bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Retries the writes the file refused earlier; true when nothing is left waiting.
  bool Save() override;
  [[nodiscard]] std::string writeError() const override { return lastError_; }
  void BeginBatch() override { ++batchDepth_; }
  bool EndBatch() override;

  // Why the last write failed; empty once every write has reached the file.
  [[nodiscard]] const std::string& lastError() const noexcept { return lastError_; }
  // Number of keys whose latest change has not reached the file yet.
  [[nodiscard]] std::size_t pendingWrites() const noexcept {
    return pending_.size() + (pendingDeleteAll_ ? 1u : 0u);
  }
  // Called with a message whenever a write fails (for example to log it).
  void SetErrorHandler(std::function<void(const std::string&)> handler) {
    onError_ = std::move(handler);
  }
  [[nodiscard]] const std::string& path() const noexcept { return path_; }
  // Every stored key with its value, in key order (tools that copy a whole store).
  [[nodiscard]] const std::map<std::string, Value, std::less<>>& values() const noexcept {
    return values_;
  }

 private:
  SqliteSettings(sqlite3* db, std::string path, SqliteSettingsOptions options);
  bool Prepare(std::string* error);
  bool LoadAll(std::string* error);
  void Put(std::string_view key, Value value);
  void MarkPending(std::string_view key);
  // Writes when no batch is open.
  void Changed();
  // Writes every pending change in one transaction; false (nothing written) on failure.
  bool Flush();
  bool WriteOne(const std::string& key, const Value* value);
  bool Fail(std::string message);

  sqlite3* db_ = nullptr;
  std::string path_;
  SqliteSettingsOptions options_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  // Keys changed in memory but not yet in the file, in the order of their first change.
  std::vector<std::string> pending_;
  bool pendingDeleteAll_ = false;
  int batchDepth_ = 0;
  std::string lastError_;
  std::function<void(const std::string&)> onError_;
};

}  // namespace gw
