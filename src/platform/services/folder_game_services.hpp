#pragma once

// Game services backed by a local folder, for the app: the local player is signed in
// by the first authentication, and each saved game is one file "<name>.gwsave" in the
// folder, replaced atomically (written to a temporary file of this process's own,
// created exclusively, flushed to disk, renamed over the old one). A name that could
// leave the folder is refused (BadInputError). Files are opened without following
// symbolic links; a link, a directory or a file over kMaxFileBytes where a saved game
// should be is an open or read failure (InternalError), never read into memory, and
// the reason goes to the log function. Answers are delivered at the next Poll.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/game_services.hpp"

namespace gw {

class FolderGameServices final : public GameServices {
 public:
  using LogFn = std::function<void(const std::string&)>;
  // Largest saved-game file read or written: far above any save record.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

  // log, when set, receives a line for each file that cannot serve as a saved game.
  explicit FolderGameServices(std::filesystem::path folder, LogFn log = {});

  void Authenticate(AuthCallback callback) override;
  [[nodiscard]] bool IsAuthenticated() const override { return signedIn_; }
  void OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                           ConflictResolutionStrategy strategy,
                                           OpenCallback callback) override;
  void CommitUpdate(const SavedGameMetadata& game, std::string_view description, Bytes data,
                    CommitCallback callback) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
  void Poll(double realtime) override;

  // The file of a saved game (the name must be valid).
  [[nodiscard]] std::filesystem::path PathOf(std::string_view name) const;
  // Writes a saved game's file atomically; false (file untouched) on any failure.
  bool WriteFile(std::string_view name, std::string_view description, const Bytes& data) const;
  // Reads a saved game's file; false when it is missing, malformed, not a regular file
  // or over kMaxFileBytes.
  bool ReadFile(std::string_view name, std::string& description, Bytes& data) const;

 private:
  void Problem(const std::filesystem::path& file, const std::string& what) const;

  std::filesystem::path folder_;
  LogFn log_;
  // Numbers the temporary files of this process.
  mutable unsigned tempCounter_ = 0;
  bool signedIn_ = false;
  std::vector<std::function<void()>> pending_;
};

}  // namespace gw
