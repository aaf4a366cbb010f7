// The save tool: show, check, restore, export and import of a data folder's record.
#include "save_tool/save_tool.hpp"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <system_error>

#include "core/google_play_services_manager.hpp"
#include "core/inventory_data.hpp"
#include "core/save_load_inventory.hpp"
#include "platform/clock.hpp"
#include "platform/io/folder_lock.hpp"
#include "platform/io/sqlite_settings.hpp"
#include "platform/services/folder_game_services.hpp"

namespace gw::app {

namespace {

using Json = nlohmann::ordered_json;
using SLI = SaveLoadInventory;

// Every key that can hold a record text, in the order show lists them.
std::vector<std::string> CopyKeys() {
  // The unreadable and unsynced copies have three slots each: the bare key and the key with 1 or 2
  // appended. The cloud copy is absent because it is a file, not a setting. Callers test HasKey,
  // since a slot may be unused.
  return {SLI::datosStr,
          SLI::backupStr,
          SLI::unreadableStr,
          SLI::unreadableStr + "1",
          SLI::unreadableStr + "2",
          SLI::unsyncedStr,
          SLI::unsyncedStr + "1",
          SLI::unsyncedStr + "2"};
}

// The data folder, locked against a running game, and its store.
struct Store {
  // Declared before settings on purpose: members are destroyed in reverse order, so the store is
  // closed before the folder is released to a game.
  std::unique_ptr<FolderLock> lock;
  std::unique_ptr<SqliteSettings> settings;
  std::filesystem::path dir;
};

// Takes the lock first, then looks for the database, then opens it, so nothing is examined while a
// game could still change it. On failure the reason is already written to err, and a lock taken so
// far is released with the caller's Store.
bool OpenStore(const std::filesystem::path& dir, bool write, Store& store, std::ostream& err) {
  std::error_code ec;
  store.dir = dir;
  // The error_code overload does not throw; a path that cannot be examined counts as no folder.
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "grallwick save: no data folder " << dir.string() << '\n';
    return false;
  }
  // Held for the whole command: no game starts on the folder while the tool reads or
  // writes it, and a running game's folder is refused.
  std::string error;
  bool inUse = false;
  store.lock = FolderLock::Acquire(dir, &error, &inUse);
  if (!store.lock) {
    if (inUse)
      err << "grallwick save: the data folder " << dir.string()
          << " is in use by a running game; quit the game first\n";
    else
      err << "grallwick save: " << error << '\n';
    return false;
  }
  const std::filesystem::path db = dir / "settings.db";
  // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
  // Open, whose error is then reported, instead of being called a missing save.
  if (!std::filesystem::exists(std::filesystem::symlink_status(db, ec))) {
    err << "grallwick save: no saved game in " << dir.string() << " (no settings.db)\n";
    return false;
  }
  SqliteSettingsOptions options;
  // Every command but restore and import opens the store this way, so inspecting a record cannot
  // alter it.
  options.readOnly = !write;
  store.settings = SqliteSettings::Open(db.string(), &error, std::move(options));
  if (!store.settings) {
    err << "grallwick save: " << error << '\n';
    return false;
  }
  return true;
}

// The cloud store's copy of the record, as the game reads it.
struct CloudCopy {
  // Kept apart from text because a cloud file may exist and yet be empty.
  bool exists = false;
  std::string text;
  std::string description;
};

CloudCopy ReadCloud(const std::filesystem::path& dir) {
  CloudCopy c;
  std::error_code ec;
  // Having no cloud folder is normal and yields an empty copy; the services object is created just
  // for a folder that is there.
  if (!std::filesystem::is_directory(dir / "cloud", ec)) return c;
  const FolderGameServices cloud(dir / "cloud");
  GameServices::Bytes bytes;
  c.exists = cloud.ReadFile(GooglePlayServicesManager::kCloudSaveName, c.description, bytes);
  if (c.exists) c.text = GooglePlayServicesManager::FromAscii(bytes);
  return c;
}

std::string TextOf(const Store& store, const std::string& key) {
  // The cloud name is not a settings key, so it is caught before the store is asked.
  if (key == kCloudCopy) return ReadCloud(store.dir).text;
  return store.settings->GetString(key);
}

// The stored record and its backup load repaired even when they lack money (there is
// nothing better on the device); a copy from elsewhere must be a record.
bool LoadsRepaired(const std::string& key, const RecordReading& r) {
  return r.state == RecordState::Repaired || (r.state == RecordState::NotARecord && r.data &&
                                              (key == SLI::datosStr || key == SLI::backupStr));
}

const char* StateName(RecordState s) {
  // There is no default label, so a compiler can warn when a new state lacks a name here.
  switch (s) {
    case RecordState::Empty:
      return "empty";
    case RecordState::Oversized:
      return "oversized";
    case RecordState::NotARecord:
      return "not a record";
    case RecordState::Repaired:
      return "repaired";
    case RecordState::Sound:
      return "sound";
  }
  return "?";
}

// A packed local date: bit 63 set, bit 62 clear (see the clock). Any such number in
// the record is a date, whatever field holds it, so new date fields show decoded too.
bool IsPackedDate(std::int64_t v) {
  // Shifting by 62 leaves the top two bits, and the pattern 10 equals 2. The cast matters: a
  // signed shift would drag in copies of the sign bit. Ordinary positive numbers give 0 or 1, and
  // a small negative such as -5 gives 3, so neither is taken for a date.
  return (static_cast<std::uint64_t>(v) >> 62) == 2u;
}

std::string DateText(std::int64_t packed, int utcOffsetMinutes) {
  const LocalDateTime t = UnpackLocalDate(packed, utcOffsetMinutes);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  std::string s = buf;
  // Seconds appear just when they are not zero. Reusing buf is fine because s already holds its
  // own copy of the first part.
  if (t.second != 0) {
    std::snprintf(buf, sizeof buf, ":%02d", t.second);
    s += buf;
  }
  return s;
}

// Integers are tested for the date pattern first; everything else is dumped as JSON, so strings
// keep their quotes and escapes.
std::string Scalar(const Json& v, int utc) {
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (IsPackedDate(n)) return DateText(n, utc);
  }
  return v.dump();
}

// An empty list counts as all scalars, so Render prints it as [] on one line.
bool AllScalars(const Json& a) {
  for (const auto& e : a)
    if (e.is_structured()) return false;
  return true;
}

// The record as a person reads it: one "name: value" line per field, nested records
// indented under their name, lists of plain values on one line.
void Render(const Json& obj, const std::string& indent, int utc, std::ostream& out) {
  // The ordered JSON type keeps the fields in the sequence in which the record's text has them.
  for (const auto& [name, v] : obj.items()) {
    out << indent << name << ':';
    if (v.is_object()) {
      out << '\n';
      Render(v, indent + "  ", utc, out);
    } else if (v.is_array() && AllScalars(v)) {
      out << " [";
      bool first = true;
      for (const auto& e : v) {
        out << (first ? "" : ", ") << Scalar(e, utc);
        first = false;
      }
      out << "]\n";
    } else if (v.is_array()) {
      // Reached when at least one element is an object or a list, so the count is never zero. Each
      // element gets its index on a line of its own.
      out << ' ' << v.size() << (v.size() == 1 ? " entry" : " entries") << '\n';
      for (std::size_t i = 0; i < v.size(); ++i) {
        out << indent << "  [" << i << "]\n";
        const Json& e = v[i];
        // Elements that are not objects are dumped raw here, without the date decoding that Scalar
        // does.
        if (e.is_object())
          Render(e, indent + "    ", utc, out);
        else
          out << indent << "    " << e.dump() << '\n';
      }
    } else {
      out << ' ' << Scalar(v, utc) << '\n';
    }
  }
}

// Returns 0 whatever the state of the record: judging it through the exit code is left to Check.
int Show(const SaveToolLine& line, const Store& store, int utc, std::ostream& out) {
  // Read once and used twice, as the shown text when the key is cloud and for the summary at the
  // end.
  const CloudCopy cloud = ReadCloud(store.dir);
  const std::string text =
      line.key == kCloudCopy ? cloud.text : store.settings->GetString(line.key);
  const RecordReading r = InventoryData::Read(text);
  const bool pending = store.settings->GetInt(SLI::cloudPendingStr) == 1;
  if (line.json) {
    Json j;
    j["key"] = line.key;
    j["bytes"] = text.size();
    j["state"] = StateName(r.state);
    j["defects"] = r.defects;
    // The record is written out by the reader's own type and parsed again, so this is what the
    // game would see after repair, while bytes above is the size of the raw text. It is null when
    // the reader produced no data.
    j["record"] = r.data ? Json::parse(r.data->ToJsonText()) : Json();
    Json copies = Json::object();
    // Copies are listed by size, not content, and unused slots are skipped.
    for (const std::string& k : CopyKeys())
      if (store.settings->HasKey(k)) copies[k] = store.settings->GetString(k).size();
    j["copies"] = copies;
    j["cloud"] = cloud.exists ? Json{{"bytes", cloud.text.size()},
                                     {"description", cloud.description},
                                     {"pendingUpload", pending}}
                              : Json();
    out << j.dump(2) << '\n';
    return 0;
  }
  out << "Record " << line.key << ": " << text.size() << " bytes, " << StateName(r.state);
  if (!r.defects.empty()) out << " (" << r.defects.size() << " defects, see save check)";
  out << '\n';
  if (r.data) Render(Json::parse(r.data->ToJsonText()), "  ", utc, out);
  out << "Kept copies:\n";
  for (const std::string& k : CopyKeys())
    if (store.settings->HasKey(k))
      out << "  " << k << ": " << store.settings->GetString(k).size() << " bytes\n";
  if (cloud.exists)
    out << "Cloud copy: " << cloud.text.size() << " bytes, \"" << cloud.description << "\", "
        << (pending ? "the stored record is pending upload" : "up to date with the stored record")
        << '\n';
  else
    out << "Cloud copy: none\n";
  return 0;
}

// Turns a reading into an exit code: 0 for an absent or clean record, 1 for one that loads with
// repairs, 2 for one that cannot be read.
int Check(const std::string& key, const std::string& text, std::ostream& out) {
  const RecordReading r = InventoryData::Read(text);
  std::vector<std::string> repairs = r.defects;
  // Negative money is added to a separate list because the size of r.defects is compared with the
  // reader's limit below. Three reader defects plus negative money are reported as 4 defects.
  if (r.data && SLI::ClearsNegativeMoney(*r.data)) repairs.push_back("Dineros: negative");
  switch (r.state) {
    case RecordState::Empty:
      out << key << ": no record (the game starts a new one)\n";
      return 0;
    case RecordState::Oversized:
      out << key << ": " << text.size() << " bytes, longer than a save record can be: unreadable\n";
      return 2;
    default:
      break;
  }
  // The stored record and the backup get past this point when the reader found data in them, even
  // if it is not a full record; they are then reported as repairable.
  if (r.state == RecordState::NotARecord && !LoadsRepaired(key, r)) {
    for (const std::string& d : r.defects) out << d << '\n';
    out << key << ": not a save record: unreadable\n";
    return 2;
  }
  for (const std::string& d : repairs) out << d << '\n';
  if (repairs.empty()) {
    out << key << ": sound\n";
    return 0;
  }
  // The reader lists a bounded number of defects; a full list means there may be more.
  out << key << ": " << (r.defects.size() >= InventoryData::kMaxDefects ? "at least " : "")
      << repairs.size() << (repairs.size() == 1 ? " defect" : " defects")
      << ", repaired at the next load\n";
  return 1;
}

// Makes text the current record in one transaction, after keeping the record it
// replaces (nothing is lost: a restore can always be undone with restore unsynced).
int MakeCurrent(Store& store, const std::string& text, const std::string& what, std::ostream& out,
                std::ostream& err) {
  Settings& settings = *store.settings;
  const std::string current = settings.GetString(SLI::datosStr);
  // HasKey separates a missing record from an empty one. Stopping here also keeps a repeated
  // restore or import from using up a slot with an identical copy.
  if (settings.HasKey(SLI::datosStr) && current == text) {
    out << what << " is already the current record; nothing changed\n";
    return 0;
  }
  // Opened before the old record is copied, so that the copy and the replacement reach the store
  // together. The early return below leaves without Commit.
  SettingsBatch batch(settings);
  std::string kept;
  if (settings.HasKey(SLI::datosStr)) {
    std::string refused;
    // Yields the key under which the copy was stored; an empty result means refusal, with the
    // reason in refused. Overwriting the current record without a copy is not allowed.
    kept = SLI::KeepCopy(settings, SLI::unsyncedStr, current, &refused);
    if (kept.empty()) {
      err << "grallwick save: " << refused << "; nothing changed\n";
      return 2;
    }
  }
  SLI::StoreRecordText(settings, text);
  if (!batch.Commit()) {
    err << "grallwick save: the store refused the write: " << settings.writeError() << '\n';
    return 2;
  }
  // The text was stored as given; it is read here just to report its money, with 0 when there is
  // no data.
  const RecordReading r = InventoryData::Read(text);
  out << what << " is now the current record (" << text.size() << " bytes, Dineros "
      << (r.data ? r.data->Dineros : 0) << ")";
  if (!kept.empty()) out << "; the record it replaced is kept under " << kept;
  out << '\n';
  return 0;
}

int Restore(const SaveToolLine& line, Store& store, std::ostream& out, std::ostream& err) {
  // Any kind other than the three named ones selects the cloud copy.
  const std::string key = line.kind == "backup"       ? SLI::backupStr
                          : line.kind == "unreadable" ? SLI::unreadableStr
                          : line.kind == "unsynced"   ? SLI::unsyncedStr
                                                      : std::string(kCloudCopy);
  const std::string text = TextOf(store, key);
  const RecordReading r = InventoryData::Read(text);
  if (r.state == RecordState::Empty) {
    err << "grallwick save: there is no " << key << " copy to restore\n";
    return 2;
  }
  // A backup lacking money still passes through LoadsRepaired, but the same text from the cloud or
  // a kept copy is refused.
  if (r.state != RecordState::Sound && !LoadsRepaired(key, r)) {
    err << "grallwick save: the " << key << " copy is not a save record (" << StateName(r.state)
        << "); nothing changed\n";
    return 2;
  }
  // The text goes in unrepaired; repairs happen when the game next loads it.
  return MakeCurrent(store, text, "The " + key + " copy", out, err);
}

int Export(const SaveToolLine& line, const Store& store, std::ostream& out, std::ostream& err) {
  // The text is exported as stored, without judging it, so an unreadable record can be taken out
  // and looked at.
  const std::string text = TextOf(store, line.key);
  if (text.empty()) {
    err << "grallwick save: no " << line.key << " record to export\n";
    return 2;
  }
  // The data folder's files belong to the game and its store: an export never
  // replaces one of them (through a link or a relative path either).
  std::error_code ec;
  const auto target = std::filesystem::weakly_canonical(line.file, ec);
  const auto folder = std::filesystem::weakly_canonical(store.dir, ec);
  const auto rel = target.lexically_relative(folder);
  // With a folder a/b, the target a/b/x gives x and is refused, while a/c gives ../c and passes.
  // Comparing the whole first component keeps a file named ..x inside the folder from passing as
  // outside.
  if (!rel.empty() && *rel.begin() != "..") {
    err << "grallwick save: will not export into the data folder " << store.dir.string() << '\n';
    return 2;
  }
  // Opening truncates an existing file, so this comes after every check.
  std::ofstream file(line.file, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes the last bytes, so the test that follows also catches a write that fails at
  // the very end, such as on a full disk.
  file.close();
  if (!file) {
    err << "grallwick save: cannot write " << line.file << '\n';
    return 2;
  }
  out << "Exported " << line.key << " (" << text.size() << " bytes) to " << line.file << '\n';
  return 0;
}

bool ReadImport(const std::string& path, std::string& text, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    err << "grallwick save: cannot import " << path << ": not a file\n";
    return false;
  }
  // Larger than any record the reader accepts: refused without reading it whole.
  if (std::filesystem::file_size(path, ec) > InventoryData::kMaxTextBytes) {
    err << "grallwick save: cannot import " << path << ": longer than a save record can be\n";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves text empty without setting bad, hence the second test.
  if (in.bad() || !in.is_open()) {
    err << "grallwick save: cannot read " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace

// Validates an import, opens the store, then hands over to one function per subcommand, whose
// result is the exit code.
int RunSaveTool(const SaveToolLine& line, const std::filesystem::path& dataDir,
                int utcOffsetMinutes, std::ostream& out, std::ostream& err) {
  const bool write = line.command == SaveCommand::Restore || line.command == SaveCommand::Import;
  std::string imported;
  // An import is judged before the store is even opened for writing.
  if (line.command == SaveCommand::Import) {
    if (!ReadImport(line.file, imported, err)) return 2;
    const RecordReading r = InventoryData::Read(imported);
    // Stricter than LoadsRepaired: a file that reads as NotARecord is refused even if some data
    // was found in it.
    if (r.state != RecordState::Sound && r.state != RecordState::Repaired) {
      err << "grallwick save: " << line.file << " is not a save record (" << StateName(r.state)
          << "); nothing imported\n";
      for (const std::string& d : r.defects) err << "  " << d << '\n';
      return 2;
    }
    for (const std::string& d : r.defects) out << d << " (repaired at the next load)\n";
  }
  // Lives until the function returns, so the folder lock covers the whole subcommand.
  Store store;
  if (!OpenStore(dataDir, write, store, err)) return 2;
  if (line.command == SaveCommand::Show) return Show(line, store, utcOffsetMinutes, out);
  if (line.command == SaveCommand::Check) return Check(line.key, TextOf(store, line.key), out);
  if (line.command == SaveCommand::Restore) return Restore(line, store, out, err);
  if (line.command == SaveCommand::Export) return Export(line, store, out, err);
  // Whatever is not matched above is treated as an import, so the command must not be None here.
  return MakeCurrent(store, imported, "The file " + line.file, out, err);
}

}  // namespace gw::app
