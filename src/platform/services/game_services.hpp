#pragma once

// The game-services platform: sign-in of the local player and saved games opened by
// name, read and written as bytes with a description. Answers arrive through
// callbacks on the main thread, from Poll, which the game calls once per frame.
// Backends: MemoryGameServices (tests; every answer and delay scriptable) and
// FolderGameServices (the app; one file per saved game in a folder).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// Answer of a saved-game request; only Success is acted on.
enum class SavedGameRequestStatus : int {
  Success = 1,
  TimeoutError = -1,
  InternalError = -2,
  AuthenticationError = -3,
  BadInputError = -4,
};
[[nodiscard]] std::string_view ToString(SavedGameRequestStatus status) noexcept;

// Where an open reads from.
enum class DataSource : int { ReadCacheOrNetwork = 1, ReadNetworkOnly = 2 };
// How an open resolves two conflicting copies.
enum class ConflictResolutionStrategy : int {
  UseLongestPlaytime = 1,
  UseOriginal = 2,
  UseUnmerged = 3,
  UseManual = 4,
  UseLastKnownGood = 5,
  UseMostRecentlySaved = 6,
};

// An opened saved game.
struct SavedGameMetadata {
  std::string filename;
  std::string description;
  bool isOpen = false;
};

class GameServices {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using AuthCallback = std::function<void(bool success)>;
  using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
  using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
  using ReadCallback = std::function<void(SavedGameRequestStatus, const Bytes&)>;

  virtual ~GameServices() = default;

  // Configures the client with saved games enabled, initialises and activates it.
  virtual void Activate() {}
  // Authenticates the local player; the callback receives the result.
  virtual void Authenticate(AuthCallback callback) = 0;
  // True when the local player is signed in.
  [[nodiscard]] virtual bool IsAuthenticated() const = 0;
  // Opens (creating when absent) the saved game of that name.
  virtual void OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                                   ConflictResolutionStrategy strategy,
                                                   OpenCallback callback) = 0;
  // Replaces the bytes and the description of an opened saved game.
  virtual void CommitUpdate(const SavedGameMetadata& game, std::string_view description, Bytes data,
                            CommitCallback callback) = 0;
  // Reads the bytes of an opened saved game.
  virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
  // Delivers the answers that are due at realtime seconds since start.
  virtual void Poll(double realtime) { (void)realtime; }
};

// True when name can be a saved-game name on every backend: 1 to 100 characters of
// A-Z, a-z, 0-9, '_', '-' and '.', not starting with '.' (so it can never name a
// path outside the store's folder).
[[nodiscard]] bool IsValidSavedGameName(std::string_view name) noexcept;

}  // namespace gw
