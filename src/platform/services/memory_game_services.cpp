/*
 * Answers game-service requests from a map in memory, following a script. A request counts itself,
 * fixes its status at the call and queues a closure with a due time; Poll runs the closures that
 * are due, and they read or change the stored files. Changing a scripted status therefore affects
 * later requests only, while file contents are those found at delivery.
 */
#include "platform/services/memory_game_services.hpp"

#include <algorithm>
#include <utility>

namespace gw {

// The delay counts from the last Poll's time: after a Poll at 10.0, a delay of 0.5 is due at 10.5.
// A kNever request is dropped here, so it does not show in pendingCount.
void MemoryGameServices::Queue(double delay, std::function<void()> deliver) {
  if (delay == kNever) return;
  pending_.push_back({now_ + delay, std::move(deliver)});
}

void MemoryGameServices::Authenticate(AuthCallback callback) {
  ++authenticateCalls;
  const bool result = signInResult;
  Queue(signInDelay, [this, result, cb = std::move(callback)] {
    if (result) signedIn_ = true;
    if (cb) cb(result);
  });
}

void MemoryGameServices::OpenWithAutomaticConflictResolution(std::string_view filename, DataSource,
                                                             ConflictResolutionStrategy,
                                                             OpenCallback callback) {
  ++openCalls;
  // Sign-in is judged now, not at delivery: an open made before the authentication answer has
  // arrived fails, even if both are due at the same Poll.
  const auto status = !IsValidSavedGameName(filename) ? SavedGameRequestStatus::BadInputError
                      : !signedIn_                    ? SavedGameRequestStatus::AuthenticationError
                                                      : openStatus;
  Queue(openDelay, [this, status, name = std::string(filename), cb = std::move(callback)] {
    SavedGameMetadata game;
    game.filename = name;
    if (status == SavedGameRequestStatus::Success) {
      auto& file = files[name];  // a new account gets an empty saved game
      game.description = file.description;
      game.isOpen = true;
    }
    if (cb) cb(status, game);
  });
}

void MemoryGameServices::CommitUpdate(const SavedGameMetadata& game, std::string_view description,
                                      Bytes data, CommitCallback callback) {
  ++commitCalls;
  const auto status = game.isOpen ? commitStatus : SavedGameRequestStatus::BadInputError;
  // The lambda is mutable so that bytes can be moved into the map; it runs only once.
  Queue(commitDelay, [this, status, game, desc = std::string(description), bytes = std::move(data),
                      cb = std::move(callback)]() mutable {
    SavedGameMetadata after = game;
    if (status == SavedGameRequestStatus::Success) {
      files[game.filename] = File{std::move(bytes), desc};
      after.description = desc;
    }
    if (cb) cb(status, after);
  });
}

void MemoryGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
  ++readCalls;
  const auto status = game.isOpen ? readStatus : SavedGameRequestStatus::BadInputError;
  Queue(readDelay, [this, status, name = game.filename, cb = std::move(callback)] {
    Bytes bytes;
    if (status == SavedGameRequestStatus::Success) {
      // A name without an entry still answers Success, with no bytes.
      auto it = files.find(name);
      if (it != files.end()) bytes = it->second.data;
    }
    if (cb) cb(status, bytes);
  });
}

void MemoryGameServices::Poll(double realtime) {
  now_ = realtime;
  if (std::none_of(pending_.begin(), pending_.end(),
                   [realtime](const Pending& p) { return p.due <= realtime; }))
    return;  // nothing due: no work, no allocation
  // Answers may queue further requests: deliver over a snapshot of those due now.
  std::vector<Pending> due;
  // Waiting answers move to the front and due ones to the tail, both in request order. Due times
  // do not reorder them: at time 5, an answer due at 3 comes before one due at 1 if it was
  // requested first.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [realtime](const Pending& p) { return p.due > realtime; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
  pending_.erase(split, pending_.end());
  for (auto& p : due) p.deliver();
}

std::string MemoryGameServices::Text(std::string_view name) const {
  auto it = files.find(name);
  if (it == files.end()) return {};
  return std::string(it->second.data.begin(), it->second.data.end());
}

}  // namespace gw
