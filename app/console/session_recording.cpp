/*
 * Writes a console session to a text file, one fact per line, and turns such a file back into the
 * options, store and cloud copy of a new run. Recording goes through Start, a Command for each
 * line typed, End and Finish, all appending to one open stream. For a replay, ReadRecording checks
 * the file and fills a Recording, from which ReplayLine and PlantStore prepare the run.
 * StateDigest boils the state down to a short text, so that two runs can be compared. The words
 * that open the lines are shared by writer and reader and must change together.
 */
#include "console/session_recording.hpp"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "console/console.hpp"
#include "core/google_play_services_manager.hpp"
#include "core/save_load_inventory.hpp"
#include "platform/io/sqlite_settings.hpp"
#include "platform/io/system_clock.hpp"
#include "platform/services/folder_game_services.hpp"
#include "platform/world.hpp"
#include "session/game_session.hpp"

namespace gw::app {

namespace {

// ReadRecording compares the whole first line with this text, so a change here makes existing
// recordings unreadable.
constexpr const char* kMagic = "grallwick recording 1";

std::string Version() {
#ifdef GRALLWICK_VERSION
  return GRALLWICK_VERSION;
#else
  return "unknown";
#endif
}

// This is 64-bit FNV-1a: each byte is XORed in before the multiplication, which wraps modulo 2^64.
// Digests are stored in recordings, so another order or constant would make an unchanged replay
// look different.
std::string Fnv(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen hex digits, padded with zeros, and the terminator.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Writes the form ParseLocalDateTime reads, seconds included, so that a start time survives the
// trip through the file.
std::string DateText(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

std::string OffsetText(int minutes) {
  char buf[16];
  // The sign is taken off first and printed by itself; otherwise -30 minutes would lose it in the
  // hours, as -30 / 60 is 0. It comes out as "-00:30", which ParseUtcOffset reads back as -30.
  const int m = minutes < 0 ? -minutes : minutes;
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutes < 0 ? '-' : '+', m / 60, m % 60);
  return buf;
}

}  // namespace

// The digest covers the stored record and the output of three console views. The views are run as
// real commands, so it should be taken at the same point of the recorded and the replayed run.
// Adding or reordering a view changes every digest.
std::string StateDigest(GameSession& session, Console& console) {
  std::ostringstream views;
  Output output(views);
  for (const char* topic : {"show hud", "show hero", "show wanted"}) console.Execute(topic, output);
  return Fnv(session.world().settings().GetString(SaveLoadInventory::datosStr) + '\n' +
             views.str());
}

// Start fills in line where it was left empty, so the session's options must be resolved from line
// after this call; resolved earlier, the run could start at another time than the one recorded.
bool SessionRecorder::Start(const std::filesystem::path& file, CommandLine& line,
                            std::string& why) {
  if (!line.cityFile.empty()) {
    why = "a session on a --city file cannot be recorded: a replay could not reproduce the city";
    return false;
  }
  // What the system would give the run is fixed now, so that the replay gets it too.
  if (line.now.empty()) line.now = DateText(SystemClock::SystemLocalNow());
  if (line.utcOffset.empty()) line.utcOffset = OffsetText(SystemClock::SystemUtcOffsetMinutes());
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    why = "cannot write " + file.string();
    return false;
  }
  out_ << kMagic << '\n' << "version " << Version() << '\n';
  const std::pair<const char*, std::string> options[] = {
      {"lang", line.language}, {"culture", line.culture},
      {"now", line.now},       {"utc-offset", line.utcOffset},
      {"seed", line.seed},     {"offline", line.offline ? "1" : "0"},
      {"ads", line.ads}};
  for (const auto& [name, value] : options) out_ << "option " << name << ' ' << value << '\n';
  // Written only when not the default, so a recording of the usual game reads as before.
  if (line.review != "ok") out_ << "option review " << line.review << '\n';
  // The store the run starts on, read without writing; none for a new player.
  const std::filesystem::path dir =
      line.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(line.dataDir);
  std::error_code ec;
  // With an error code exists does not throw; a folder that cannot be looked at counts as having
  // no store.
  if (std::filesystem::exists(dir / "settings.db", ec)) {
    SqliteSettingsOptions readOnly;
    readOnly.readOnly = true;
    std::string error;
    auto store = SqliteSettings::Open((dir / "settings.db").string(), &error, readOnly);
    if (!store) {
      why = error;
      return false;
    }
    // Key and value go out as a JSON array because JSON escapes line breaks, which keeps each
    // value on a line of its own for the reader. The last branch takes whatever is neither string
    // nor int as a float.
    for (const auto& [key, value] : store->values()) {
      if (const auto* s = std::get_if<std::string>(&value))
        out_ << "store string " << nlohmann::json::array({key, *s}).dump() << '\n';
      else if (const auto* i = std::get_if<int>(&value))
        out_ << "store int " << nlohmann::json::array({key, *i}).dump() << '\n';
      else
        out_ << "store float " << nlohmann::json::array({key, std::get<float>(value)}).dump()
             << '\n';
    }
  }
  const FolderGameServices cloud(dir / "cloud");
  std::string description;
  GameServices::Bytes bytes;
  if (cloud.ReadFile(GooglePlayServicesManager::kCloudSaveName, description, bytes))
    out_ << "cloud "
         << nlohmann::json::array({description, GooglePlayServicesManager::FromAscii(bytes)}).dump()
         << '\n';
  // Flushing brings a failed write to light now, so that the result tells whether the whole
  // opening part was written.
  out_.flush();
  return static_cast<bool>(out_);
}

void SessionRecorder::Command(long frame, const std::string& text) {
  // Each command is flushed at once, so the file holds it even if running it brings the program
  // down.
  out_ << "frame " << frame << ' ' << text << '\n' << std::flush;
}

void SessionRecorder::End(long frame) {
  out_ << "end " << frame << '\n' << std::flush;
}

bool SessionRecorder::Finish(const std::string& digest) {
  out_ << "digest " << digest << '\n';
  out_.close();
  // A stream error stays set, so this also reports a failure from an earlier Command or End, not
  // only from closing.
  return static_cast<bool>(out_);
}

// r is filled as the lines are read, so after false it may be half full and is not to be used.
bool ReadRecording(const std::filesystem::path& file, Recording& r, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot read " + file.string();
    return false;
  }
  std::string line;
  if (!std::getline(in, line) || line != kMagic) {
    why = file.string() + " is not a grallwick recording";
    return false;
  }
  // The opening line has already been read, so the count starts at 1.
  int number = 1;
  // Captures number by reference and returns false, so that each failing branch can report its
  // line and leave in one statement.
  auto bad = [&](const std::string& what) {
    why = file.string() + ":" + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // Only the first space splits the line, and the option branch splits once more, so "option now
    // 2024-05-01 08:30:00" gives the name "now" and a value that keeps its own space.
    const std::size_t sp = line.find(' ');
    const std::string word = line.substr(0, sp);
    const std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    try {
      if (word == "version") {
        r.version = rest;
      } else if (word == "option") {
        const std::size_t s2 = rest.find(' ');
        r.options.emplace_back(rest.substr(0, s2),
                               s2 == std::string::npos ? "" : rest.substr(s2 + 1));
      } else if (word == "store") {
        // The kind, then [key, value] as JSON.
        const std::size_t s2 = rest.find(' ');
        const auto parts = nlohmann::json::parse(rest.substr(s2 + 1));
        // A number is kept as its JSON text, so ["k",5] is stored as "5", and PlantStore converts
        // it by kind.
        Recording::StoredValue v{
            rest.substr(0, s2), parts.at(0).get<std::string>(),
            parts.at(1).is_string() ? parts.at(1).get<std::string>() : parts.at(1).dump()};
        if (v.kind != "string" && v.kind != "int" && v.kind != "float")
          return bad("unknown stored kind " + v.kind);
        r.store.push_back(std::move(v));
      } else if (word == "cloud") {
        const auto parts = nlohmann::json::parse(rest);
        r.hasCloud = true;
        r.cloudDescription = parts.at(0).get<std::string>();
        r.cloudText = parts.at(1).get<std::string>();
      } else if (word == "frame") {
        const std::size_t s2 = rest.find(' ');
        Recording::Command c{std::stol(rest.substr(0, s2)),
                             s2 == std::string::npos ? "" : rest.substr(s2 + 1)};
        // Equal frames are allowed, as several commands can run on one frame; only a step
        // backwards is refused.
        if (!r.commands.empty() && c.frame < r.commands.back().frame)
          return bad("frame " + std::to_string(c.frame) + " comes before the one above it");
        r.commands.push_back(std::move(c));
      } else if (word == "end") {
        r.endFrame = std::stol(rest);
      } else if (word == "digest") {
        r.digest = rest;
      } else {
        return bad("unknown line \"" + word + "\"");
      }
    } catch (const std::exception&) {
      // Bad JSON, a missing array element and a number std::stol cannot read all arrive here as
      // exceptions.
      return bad("malformed " + word + " line");
    }
  }
  if (r.version != Version()) {
    why = file.string() + " was recorded by grallwick " +
          (r.version.empty() ? std::string("(no version)") : r.version) + ", this is " + Version() +
          ": a replay could not be frame-exact";
    return false;
  }
  // The options are tried out through the same check the command line gets, and only the problem
  // text is used. The "." keeps a missing default data folder from counting as a problem.
  CommandLine probe = ReplayLine(r, ".");
  std::string problem;
  (void)ResolveOptions(probe, false, problem);
  if (!problem.empty()) {
    why = file.string() + ": its options cannot be reproduced: " + problem;
    return false;
  }
  // ReplayLine passes over names it does not know, so they are refused here instead of being
  // dropped silently. A new recorded option has to be added to this list and to ReplayLine.
  for (const auto& [name, value] : r.options)
    if (name != "lang" && name != "culture" && name != "now" && name != "utc-offset" &&
        name != "seed" && name != "offline" && name != "ads" && name != "review") {
      why = file.string() + ": its option " + name + " cannot be reproduced";
      return false;
    }
  return true;
}

CommandLine ReplayLine(const Recording& r, const std::filesystem::path& dataDir) {
  CommandLine line;
  line.dataDir = dataDir.string();
  // When a name occurs twice, the later value wins. Options missing from the recording keep the
  // defaults of CommandLine, which is how a left-out review becomes "ok".
  for (const auto& [name, value] : r.options) {
    if (name == "lang") line.language = value;
    if (name == "culture") line.culture = value;
    if (name == "now") line.now = value;
    if (name == "utc-offset") line.utcOffset = value;
    if (name == "seed") line.seed = value;
    if (name == "offline") line.offline = value == "1";
    if (name == "ads") line.ads = value;
    if (name == "review") line.review = value;
  }
  return line;
}

bool PlantStore(const Recording& r, const std::filesystem::path& dataDir, std::string& why) {
  if (!r.store.empty()) {
    auto store = SqliteSettings::Open((dataDir / "settings.db").string(), &why);
    if (!store) return false;
    // The values are written as one batch, and a failed Commit is reported with the store's own
    // error text.
    SettingsBatch batch(*store);
    for (const auto& v : r.store) {
      // ReadRecording admits only three kinds, so the last branch means float.
      if (v.kind == "string")
        store->SetString(v.key, v.value);
      else if (v.kind == "int")
        store->SetInt(v.key, std::stoi(v.value));
      else
        store->SetFloat(v.key, std::stof(v.value));
    }
    if (!batch.Commit()) {
      why = store->writeError();
      return false;
    }
  }
  // hasCloud is separate from the text, so that a cloud copy with empty contents is still written.
  // ToAscii is the counterpart of the FromAscii that Start applied to the bytes.
  if (r.hasCloud) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir / "cloud", ec);
    const FolderGameServices cloud(dataDir / "cloud");
    if (!cloud.WriteFile(GooglePlayServicesManager::kCloudSaveName, r.cloudDescription,
                         GooglePlayServicesManager::ToAscii(r.cloudText))) {
      why = "cannot write the cloud copy";
      return false;
    }
  }
  return true;
}

}  // namespace gw::app
