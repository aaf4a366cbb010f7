#pragma once

// The debounced save: a request saves 10 s of real time later; a request while one is
// pending restarts the wait at 5 s, so a burst saves 5 s after its last request.
// Waits in real time, so a paused game (time scale 0) still saves.

#include "platform/behaviour.hpp"
#include "platform/sequence.hpp"

namespace gw {

class SaveGame : public Behaviour {
 public:
  // The single instance: set when created, cleared when destroyed.
  static inline SaveGame* instance = nullptr;

  // Seconds of real time the pending save waits.
  float saveDelay = 10.f;
  // The pending delayed save, if any.
  SequenceHandle saveRoutine;

  void Awake() override;
  void OnDestroy() override;

  // Requests (true) or cancels (false) a delayed save.
  void Save(bool save);
  // True while a delayed save waits.
  [[nodiscard]] bool isPending() const noexcept { return pending_ && IsRunning(saveRoutine); }
  // Cancels a pending delayed save and saves at once (quitting).
  void SaveNow();
  // SaveGame::instance->Save(true) when the instance exists.
  static void Request();

 private:
  Sequence DelayedSave(float delay);
  bool pending_ = false;
};

}  // namespace gw
