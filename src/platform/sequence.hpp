#pragma once

// Timed sequences: C++20 coroutines that the world resumes once per frame, per physics
// step, at the end of a frame, or after a wait in game or real time.
//
//   Sequence Blink(float every) {
//     for (;;) { Toggle(); co_await WaitForSeconds{every}; }
//   }
//   handle = StartSequence(Blink(0.5f));   // owned by this component
//
// Life of a sequence: started (runs at once to its first wait), waiting, resumed by
// the world in the phase its wait names, finished when it returns, or stopped
// (StopSequence, StopAllSequences, the owner's object deactivated or destroyed).
// Stopping destroys the coroutine frame, so its locals are released; stopping twice
// is harmless. A sequence may co_await another Sequence: the inner one runs at once
// and the outer one continues when it returns. Handles into the scene that a
// sequence keeps across a co_await must be re-checked after it.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace gw {

class World;
class Behaviour;
class SequenceScheduler;

// Identifies one started sequence; stays valid (and reads "not running") after it ends.
struct SequenceHandle {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;
  explicit operator bool() const noexcept { return slot != UINT32_MAX; }
  bool operator==(const SequenceHandle&) const = default;
};

// Where a waiting sequence is resumed.
enum class WaitKind : std::uint8_t {
  None,         // running or not waiting
  NextFrame,    // after Update of the next frame
  Seconds,      // after Update, once game time reaches `until`
  Realtime,     // after Update, once real time reaches `until`
  EndOfFrame,   // after LateUpdate of this (or the next) frame
  FixedUpdate,  // after the next physics step
  Predicate,    // after Update, once the condition allows
};

struct NextFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// Waits while pred() is true (checked at once, then once per frame).
//
// The condition must be trivially destructible (capture `this`, pointers and plain
// values, not strings or handles): GCC 12 destroys the temporaries of a co_await
// expression twice, which is harmless only for such types. A condition that needs
// more state reads it through `this`.
template <class F>
struct WaitWhile {
  static_assert(std::is_trivially_destructible_v<F>,
                "a wait condition may capture only pointers and plain values");
  F pred;
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;
// Waits until pred() is true (checked at once, then once per frame); same rule.
template <class F>
struct WaitUntil {
  static_assert(std::is_trivially_destructible_v<F>,
                "a wait condition may capture only pointers and plain values");
  F pred;
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    std::uint32_t slot = UINT32_MAX;
    std::coroutine_handle<> continuation;  // the sequence awaiting this one, if any
    std::function<bool()> condition;       // of the wait being entered, until handed over

    Sequence get_return_object() noexcept { return Sequence{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Trivially destructible on purpose (see WaitWhile).
    struct WaitAwaiter {
      promise_type* promise;
      WaitKind kind;
      double seconds;
      bool waitWhile;
      bool await_ready();
      void await_suspend(std::coroutine_handle<> h);
      void await_resume() noexcept {}
    };
    WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0, false}; }
    WaitAwaiter await_transform(WaitForSeconds w) {
      return {this, WaitKind::Seconds, w.seconds, false};
    }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
      return {this, WaitKind::Realtime, w.seconds, false};
    }
    WaitAwaiter await_transform(WaitForEndOfFrame) {
      return {this, WaitKind::EndOfFrame, 0, false};
    }
    WaitAwaiter await_transform(WaitForFixedUpdate) {
      return {this, WaitKind::FixedUpdate, 0, false};
    }
    template <class F>
    WaitAwaiter await_transform(const WaitWhile<F>& w) {
      condition = w.pred;
      return {this, WaitKind::Predicate, 0, true};
    }
    template <class F>
    WaitAwaiter await_transform(const WaitUntil<F>& w) {
      condition = w.pred;
      return {this, WaitKind::Predicate, 0, false};
    }

    struct NestedAwaiter {
      Handle child;
      bool await_ready() noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
      void await_resume() noexcept {}
    };
    NestedAwaiter await_transform(Sequence&& nested) noexcept { return {nested.handle_}; }
    NestedAwaiter await_transform(Sequence& nested) noexcept { return {nested.handle_}; }
  };

  Sequence() noexcept = default;
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  [[nodiscard]] bool valid() const noexcept { return static_cast<bool>(handle_); }
  // Hands the coroutine frame to the scheduler.
  [[nodiscard]] Handle Release() noexcept { return std::exchange(handle_, nullptr); }

 private:
  explicit Sequence(Handle h) noexcept : handle_(h) {}
  void Reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

// Owns and resumes the running sequences of one world.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(World& world) : world_(&world) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  SequenceHandle Start(Behaviour* owner, Sequence sequence);
  void Stop(SequenceHandle handle) noexcept;
  [[nodiscard]] bool IsRunning(SequenceHandle handle) const noexcept;
  [[nodiscard]] std::size_t runningCount() const noexcept { return running_; }

  // Resumes the sequences waiting for the phase (called by World::Tick).
  void RunFixed();
  void RunFrame();
  void RunEndOfFrame();

 private:
  friend struct Sequence::promise_type;

  struct Record {
    Behaviour* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // the innermost coroutine, where it waits
    WaitKind kind = WaitKind::None;
    double until = 0;
    long long frame = 0;  // frame in which the wait began
    std::function<bool()> pred;
    bool predWhile = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    std::uint32_t generation = 1;
    bool live = false;
  };
  struct Waiting {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  void Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
               std::function<bool()> pred, bool predWhile);
  void Resume(std::uint32_t slot);
  void Free(std::uint32_t slot) noexcept;
  void RunList(std::vector<Waiting>& list, std::vector<Waiting>& scratch, bool frameList);
  // Whether the wait of the record in slot is over; may free the record (then false).
  [[nodiscard]] bool Ready(std::uint32_t slot);

  World* world_;
  std::vector<Record> records_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Waiting> frameWaiting_, fixedWaiting_, endWaiting_;
  std::vector<Waiting> scratch_;
  std::size_t running_ = 0;
};

}  // namespace gw
