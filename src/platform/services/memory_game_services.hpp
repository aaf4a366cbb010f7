#pragma once

// Game services held in memory, for tests and the demo: the sign-in result, each
// request's status and the delay of each answer are set by the test. Answers with a
// delay are delivered by Poll once that much real time has passed since the request
// (delay 0: at the next Poll; kNever: never).

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/services/game_services.hpp"

namespace gw {

class MemoryGameServices final : public GameServices {
 public:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // The script.
  bool signInResult = true;
  double signInDelay = 0;
  SavedGameRequestStatus openStatus = SavedGameRequestStatus::Success;
  double openDelay = 0;
  SavedGameRequestStatus commitStatus = SavedGameRequestStatus::Success;
  double commitDelay = 0;
  SavedGameRequestStatus readStatus = SavedGameRequestStatus::Success;
  double readDelay = 0;

  // A stored saved game.
  struct File {
    Bytes data;
    std::string description;
  };
  // The account's saved games by name.
  std::map<std::string, File, std::less<>> files;

  // What the game asked, for tests.
  int activateCalls = 0;
  int authenticateCalls = 0;
  int openCalls = 0;
  int commitCalls = 0;
  int readCalls = 0;

  // Signs the player in or out at once (a player already signed in on the device).
  void SetSignedIn(bool value) noexcept { signedIn_ = value; }
  // The text of a stored saved game, empty when absent.
  [[nodiscard]] std::string Text(std::string_view name) const;
  // Requests still waiting for their answer.
  [[nodiscard]] std::size_t pendingCount() const noexcept { return pending_.size(); }

  void Activate() override { ++activateCalls; }
  void Authenticate(AuthCallback callback) override;
  [[nodiscard]] bool IsAuthenticated() const override { return signedIn_; }
  void OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                           ConflictResolutionStrategy strategy,
                                           OpenCallback callback) override;
  void CommitUpdate(const SavedGameMetadata& game, std::string_view description, Bytes data,
                    CommitCallback callback) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
  void Poll(double realtime) override;

 private:
  struct Pending {
    double due;
    std::function<void()> deliver;
  };
  void Queue(double delay, std::function<void()> deliver);
  bool signedIn_ = false;
  double now_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace gw
