#pragma once

// Recorded sessions: a plain-text file that holds what a run needs to happen again
// frame for frame (the version, the options as the run resolved them, the data
// folder's store as it was at the start), every command with the frame on which it
// took effect, the frame the input ended on, and a digest of the final state. A
// replay rebuilds the store in a temporary folder and feeds the commands at their
// frames, headless.
//
//   grallwick recording 1
//   version 0.1.0
//   option seed 1
//   option now 2026-03-01 10:00:00
//   store int ["_GDPR", 1]
//   cloud ["Saved at: ...", "{...}"]
//   frame 131 debug dineros 10
//   end 402
//   digest 0123456789abcdef

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/options.hpp"

namespace gw::app {

class Console;
class GameSession;

struct Recording {
  std::string version;
  // The options, as "name value" pairs in the order written.
  std::vector<std::pair<std::string, std::string>> options;
  // The starting store: kind ("string", "int", "float"), key and the value's text.
  struct StoredValue {
    std::string kind;
    std::string key;
    std::string value;
  };
  std::vector<StoredValue> store;
  bool hasCloud = false;
  std::string cloudDescription;
  std::string cloudText;
  struct Command {
    long frame = 0;
    std::string line;
  };
  std::vector<Command> commands;
  long endFrame = -1;
  std::string digest;
};

// A digest of the final state: the stored record and what show hud, show hero and
// show wanted print (16 hex digits).
[[nodiscard]] std::string StateDigest(GameSession& session, Console& console);

// Writes a recording while the session runs. The line is completed with the
// options the run resolved (start time and UTC offset fixed) before the run.
class SessionRecorder {
 public:
  // Opens the file and writes the header; false with why when it cannot be written
  // or the options cannot be reproduced.
  bool Start(const std::filesystem::path& file, CommandLine& line, std::string& why);
  void Command(long frame, const std::string& text);
  void End(long frame);
  // The digest, last; false when the file could not be written whole.
  bool Finish(const std::string& digest);

 private:
  std::ofstream out_;
};

// Reads a recording; false with why for a file that is not one, another version's,
// or one whose options cannot be reproduced.
bool ReadRecording(const std::filesystem::path& file, Recording& out, std::string& why);
// The command line of a recording, on a data folder.
[[nodiscard]] CommandLine ReplayLine(const Recording& r, const std::filesystem::path& dataDir);
// Writes the recording's starting store into an empty data folder.
bool PlantStore(const Recording& r, const std::filesystem::path& dataDir, std::string& why);

}  // namespace gw::app
