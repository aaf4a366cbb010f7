#include "platform/io/sqlite_settings.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace gw {

namespace {

// Kinds as stored in the `kind` column.
constexpr int kKindString = 0;
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;

std::string Message(sqlite3* db, std::string_view what) {
  std::string m(what);
  if (db) {
    m += ": ";
    m += sqlite3_errmsg(db);
  }
  return m;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  if (error) *error = std::string(sql) + ": " + (msg ? msg : sqlite3_errmsg(db));
  sqlite3_free(msg);
  return false;
}

// Resets a statement on every path out of a write.
struct StatementReset {
  sqlite3_stmt* s;
  ~StatementReset() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

// The first object of the database that is not the settings table, "" when there
// is none; false when the schema cannot be read (not a database, locked).
bool ForeignObject(sqlite3* db, std::string& name, std::string* error) {
  sqlite3_stmt* q = nullptr;
  const char* sql =
      "SELECT name FROM sqlite_master WHERE name NOT IN ('settings', "
      "'sqlite_autoindex_settings_1') LIMIT 1";
  if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) != SQLITE_OK) {
    if (error) *error = Message(db, "reading the schema");
    return false;
  }
  const int rc = sqlite3_step(q);
  if (rc == SQLITE_ROW) {
    const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    name = n ? n : "?";
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    if (error) *error = Message(db, "reading the schema");
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& path, std::string* error,
                                                     SqliteSettingsOptions options) {
  std::string local;
  std::string& err = error ? *error : local;
  err.clear();
  sqlite3* db = nullptr;
  // No-follow: a symbolic link planted at the path cannot redirect the game's writes.
  const int mode =
      options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(path.c_str(), &db,
                                 mode | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    err = Message(db, "cannot open settings file '" + path + "'");
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteSettings> s(new SqliteSettings(db, path, std::move(options)));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, s->options_.busyTimeoutMs < 0 ? 0 : s->options_.busyTimeoutMs);
  if (!s->options_.readOnly && sqlite3_db_readonly(db, "main") == 1) {
    err = "settings file '" + path + "' is read-only";
    return nullptr;
  }
  // The first statements read the header: a file that is not a database fails here.
  // A database holding anything of another program is left exactly as it is, before
  // any statement that could write (even the journal mode). BEGIN IMMEDIATE takes the
  // write lock, so a file another writer holds is reported now rather than at the
  // first save.
  std::string why;
  std::string foreign;
  if (!Exec(db, "PRAGMA synchronous=FULL", &why) || !ForeignObject(db, foreign, &why)) {
    err = "settings file '" + path + "' is not usable: " + why;
    return nullptr;
  }
  if (!foreign.empty()) {
    err = "settings file '" + path + "' is not usable: it belongs to another program (it holds '" +
          foreign + "'), left as it is";
    return nullptr;
  }
  if (s->options_.readOnly) {
    if (!s->LoadAll(&why)) {
      err = "settings file '" + path + "' is not usable: " + why;
      return nullptr;
    }
    return s;
  }
  if (!Exec(db, "PRAGMA journal_mode=DELETE", &why) || !Exec(db, "BEGIN IMMEDIATE", &why) ||
      !Exec(db,
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
            "NULL, value)",
            &why) ||
      !Exec(db, "COMMIT", &why)) {
    err = "settings file '" + path + "' is not usable: " + why;
    return nullptr;
  }
  if (!s->Prepare(&why) || !s->LoadAll(&why)) {
    err = "settings file '" + path + "' is not usable: " + why;
    return nullptr;
  }
  return s;
}

SqliteSettings::SqliteSettings(sqlite3* db, std::string path, SqliteSettingsOptions options)
    : db_(db), path_(std::move(path)), options_(std::move(options)) {}

SqliteSettings::~SqliteSettings() {
  // A last try for writes the file refused; a failure is still reported.
  if (pendingWrites() > 0) Flush();
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  // sqlite3_close_v2 rolls back a transaction left open (none is, after a write).
  sqlite3_close_v2(db_);
}

bool SqliteSettings::Prepare(std::string* error) {
  auto prep = [&](const char* sql, sqlite3_stmt** out) {
    if (sqlite3_prepare_v2(db_, sql, -1, out, nullptr) == SQLITE_OK) return true;
    if (error) *error = Message(db_, sql);
    return false;
  };
  return prep(
             "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
             &upsert_) &&
         prep("DELETE FROM settings WHERE key = ?1", &delete_) &&
         prep("DELETE FROM settings", &deleteAll_);
}

bool SqliteSettings::LoadAll(std::string* error) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &q, nullptr) !=
      SQLITE_OK) {
    if (error) *error = Message(db_, "reading settings");
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const auto* k = static_cast<const char*>(sqlite3_column_blob(q, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(q, 0)));
    switch (sqlite3_column_int(q, 1)) {
      case kKindString: {
        const auto* v = static_cast<const char*>(sqlite3_column_blob(q, 2));
        values_.insert_or_assign(
            std::move(key),
            Value{std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(q, 2)))});
        break;
      }
      case kKindInt: {
        const sqlite3_int64 v = sqlite3_column_int64(q, 2);
        if (v >= INT32_MIN && v <= INT32_MAX)
          values_.insert_or_assign(std::move(key), Value{static_cast<int>(v)});
        break;
      }
      case kKindFloat:
        values_.insert_or_assign(std::move(key),
                                 Value{static_cast<float>(sqlite3_column_double(q, 2))});
        break;
      default:
        break;  // a kind this version does not know: left in the file, not read
    }
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) {
    if (error) *error = Message(db_, "reading settings");
    return false;
  }
  return true;
}

std::string SqliteSettings::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(fallback);
}

int SqliteSettings::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float SqliteSettings::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

bool SqliteSettings::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SqliteSettings::SetString(std::string_view key, std::string_view value) {
  Put(key, Value{std::string(value)});
}
void SqliteSettings::SetInt(std::string_view key, int value) {
  Put(key, Value{value});
}
void SqliteSettings::SetFloat(std::string_view key, float value) {
  Put(key, Value{value});
}

void SqliteSettings::Put(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  MarkPending(key);
  Changed();
}

void SqliteSettings::MarkPending(std::string_view key) {
  if (std::find(pending_.begin(), pending_.end(), key) == pending_.end())
    pending_.emplace_back(key);
}

void SqliteSettings::Changed() {
  if (batchDepth_ == 0) Flush();
}

void SqliteSettings::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end())
    values_.erase(it);
  else if (std::find(pending_.begin(), pending_.end(), key) == pending_.end())
    return;  // not stored, nothing to write
  MarkPending(key);
  Changed();
}

void SqliteSettings::DeleteAll() {
  values_.clear();
  pending_.clear();
  pendingDeleteAll_ = true;
  Changed();
}

bool SqliteSettings::Save() {
  // Inside a batch the write waits for the batch's end, so that it stays whole.
  if (batchDepth_ > 0) return true;
  return Flush();
}

bool SqliteSettings::EndBatch() {
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ > 0) return true;
  return Flush();
}

bool SqliteSettings::Flush() {
  if (!pendingDeleteAll_ && pending_.empty()) {
    lastError_.clear();
    return true;
  }
  if (options_.readOnly) return Fail("settings file '" + path_ + "' is open for reading only");
  std::string why;
  const std::string what = pending_.size() == 1 && !pendingDeleteAll_
                               ? "settings write of '" + pending_.front() + "'"
                               : std::string("settings write");
  if (!Exec(db_, "BEGIN IMMEDIATE", &why)) return Fail(what + ": " + why);
  if (pendingDeleteAll_) {
    if (options_.beforeWrite) options_.beforeWrite("");
    StatementReset reset{deleteAll_};
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) return Fail(Message(db_, "settings delete all"));
  }
  for (const std::string& key : pending_) {
    auto it = values_.find(key);
    if (!WriteOne(key, it == values_.end() ? nullptr : &it->second)) return false;
  }
  if (options_.beforeCommit) options_.beforeCommit();
  if (!Exec(db_, "COMMIT", &why)) return Fail(what + ": " + why);
  pending_.clear();
  pendingDeleteAll_ = false;
  lastError_.clear();
  return true;
}

bool SqliteSettings::Fail(std::string message) {
  // Leave no transaction open: the file keeps the previous committed state.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  lastError_ = std::move(message);
  if (onError_) onError_(lastError_);
  return false;
}

// One key's statement inside the open transaction (value null: delete the key).
bool SqliteSettings::WriteOne(const std::string& key, const Value* value) {
  if (options_.beforeWrite) options_.beforeWrite(key);
  sqlite3_stmt* s = value ? upsert_ : delete_;
  StatementReset reset{s};
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (value) {
    if (auto* str = std::get_if<std::string>(value)) {
      sqlite3_bind_int(s, 2, kKindString);
      // As a blob: any bytes (also invalid UTF-8 or NUL) come back unchanged.
      sqlite3_bind_blob(s, 3, str->data(), static_cast<int>(str->size()), SQLITE_STATIC);
    } else if (auto* i = std::get_if<int>(value)) {
      sqlite3_bind_int(s, 2, kKindInt);
      sqlite3_bind_int(s, 3, *i);
    } else {
      sqlite3_bind_int(s, 2, kKindFloat);
      sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(*value)));
    }
  }
  if (sqlite3_step(s) != SQLITE_DONE) return Fail(Message(db_, "settings write of '" + key + "'"));
  return true;
}

}  // namespace gw
