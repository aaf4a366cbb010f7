#pragma once

// `grallwick save SUBCOMMAND`: looks into, checks and repairs the save record of a
// data folder without starting the game. Every subcommand but restore and import
// opens the store for reading only; those two write in one transaction, after the
// replaced record is kept. A folder a running game holds is refused, and a store
// that is not the game's is reported and left as it was. The record is judged by the
// game's own reader, so the tool follows the record as it grows.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace gw::app {

// The copy of the record kept in the cloud store, named beside the settings keys.
inline constexpr const char* kCloudCopy = "cloud";

enum class SaveCommand { None, Show, Check, Restore, Export, Import };

// The save subcommand as typed (read from the command line by ParseCommandLine).
struct SaveToolLine {
  SaveCommand command = SaveCommand::None;
  // The copy show and check read: a settings key, or "cloud".
  std::string key = "_FINALDATA";
  bool json = false;
  // What restore makes current: backup, unreadable, unsynced or cloud.
  std::string kind;
  // The file of export and import.
  std::string file;
};

// Runs the parsed subcommand on the data folder; dates are shown at utcOffsetMinutes.
// Exit code: 0 done (check: a clean record), 1 (check) a record the loader repairs,
// 2 a record that cannot be read, a refused command or a store that cannot be used.
int RunSaveTool(const SaveToolLine& line, const std::filesystem::path& dataDir,
                int utcOffsetMinutes, std::ostream& out, std::ostream& err);

}  // namespace gw::app
