#include "platform/sequence.hpp"

#include <algorithm>
#include <exception>

#include "platform/world.hpp"

namespace gw {

namespace {
// Slack for comparing accumulated frame times with a wait's end.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) return p.continuation;
  if (p.scheduler) p.scheduler->records_[p.slot].finished = true;
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() noexcept {
  std::terminate();
}

bool Sequence::promise_type::WaitAwaiter::await_ready() {
  if (kind != WaitKind::Predicate) return false;
  auto& pred = promise->condition;
  const bool pass = !pred || (waitWhile ? !pred() : pred());
  if (pass) pred = nullptr;
  return pass;
}

void Sequence::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
  promise->scheduler->Suspend(promise->slot, h, kind, seconds, std::move(promise->condition),
                              waitWhile);
  promise->condition = nullptr;
}

std::coroutine_handle<> Sequence::promise_type::NestedAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
  promise_type& c = child.promise();
  c.continuation = parent;
  c.scheduler = parent.promise().scheduler;
  c.slot = parent.promise().slot;
  return child;
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& r : records_)
    if (r.live && r.root) r.root.destroy();
}

SequenceHandle SequenceScheduler::Start(Behaviour* owner, Sequence sequence) {
  auto h = sequence.Release();
  if (!h) return {};
  if (owner && !owner->gameObject().activeInHierarchy()) {
    world_->log().Write("Coroutine couldn't be started because the the game object '" +
                        owner->gameObject().name + "' is inactive!");
    h.destroy();
    return {};
  }
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[slot];
  r.owner = owner;
  r.root = h;
  r.leaf = h;
  r.kind = WaitKind::None;
  r.live = true;
  r.finished = r.stopRequested = r.running = false;
  h.promise().scheduler = this;
  h.promise().slot = slot;
  ++running_;
  SequenceHandle handle{slot, r.generation};
  if (owner) {
    auto& list = owner->sequences_;
    // Ended sequences are pruned only when the list is full, and the list grows when
    // most entries are still running, so many starts on one owner stay linear.
    if (list.size() == list.capacity() && list.size() >= 8) {
      std::erase_if(list, [this](SequenceHandle s) { return !IsRunning(s); });
      if (list.size() * 2 > list.capacity()) list.reserve(list.capacity() * 2);
    }
    list.push_back(handle);
  }
  Resume(slot);
  return handle;
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const noexcept {
  if (!handle || handle.slot >= records_.size()) return false;
  const Record& r = records_[handle.slot];
  return r.live && r.generation == handle.generation && !r.finished && !r.stopRequested;
}

void SequenceScheduler::Stop(SequenceHandle handle) noexcept {
  if (!IsRunning(handle)) return;
  Record& r = records_[handle.slot];
  r.stopRequested = true;
  // A sequence that stops itself is freed when it next suspends.
  if (!r.running) Free(handle.slot);
}

void SequenceScheduler::Free(std::uint32_t slot) noexcept {
  Record& r = records_[slot];
  auto root = r.root;
  r.root = nullptr;
  r.leaf = nullptr;
  r.owner = nullptr;
  r.pred = nullptr;
  r.kind = WaitKind::None;
  r.live = false;
  ++r.generation;
  freeSlots_.push_back(slot);
  --running_;
  // Destroyed last: the frame's locals may start or stop other sequences.
  if (root) root.destroy();
}

void SequenceScheduler::Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind,
                                double seconds, std::function<bool()> pred, bool predWhile) {
  Record& r = records_[slot];
  const Time& t = world_->time();
  r.leaf = leaf;
  r.kind = kind;
  r.frame = t.frameCount;
  r.pred = std::move(pred);
  r.predWhile = predWhile;
  r.until = (kind == WaitKind::Realtime ? t.unscaledTime : t.time) + seconds;
  Waiting w{slot, r.generation};
  switch (kind) {
    case WaitKind::FixedUpdate:
      fixedWaiting_.push_back(w);
      break;
    case WaitKind::EndOfFrame:
      endWaiting_.push_back(w);
      break;
    default:
      frameWaiting_.push_back(w);
      break;
  }
}

void SequenceScheduler::Resume(std::uint32_t slot) {
  {
    Record& r = records_[slot];
    r.running = true;
    r.kind = WaitKind::None;
    r.pred = nullptr;
  }
  auto leaf = records_[slot].leaf;
  leaf.resume();
  Record& r = records_[slot];  // records_ may have grown while it ran
  r.running = false;
  if (r.finished || r.stopRequested) Free(slot);
}

bool SequenceScheduler::Ready(std::uint32_t slot) {
  Record& r = records_[slot];
  const Time& t = world_->time();
  switch (r.kind) {
    case WaitKind::NextFrame:
      return r.frame < t.frameCount;
    case WaitKind::Seconds:
      return r.frame < t.frameCount && t.time + kTimeEpsilon >= r.until;
    case WaitKind::Realtime:
      return r.frame < t.frameCount && t.unscaledTime + kTimeEpsilon >= r.until;
    case WaitKind::Predicate: {
      if (r.frame >= t.frameCount) return false;
      if (!r.pred) return true;
      // The condition may stop its own sequence or start others (records_ may grow): it
      // runs from a local, with the record marked running so a stop waits for it.
      auto pred = std::move(r.pred);
      const bool predWhile = r.predWhile;
      r.running = true;
      const bool pass = predWhile ? !pred() : pred();
      Record& after = records_[slot];
      after.running = false;
      if (after.stopRequested) {
        Free(slot);
        return false;
      }
      if (!pass) after.pred = std::move(pred);
      return pass;
    }
    case WaitKind::EndOfFrame:
    case WaitKind::FixedUpdate:
      return true;
    case WaitKind::None:
      return false;
  }
  return false;
}

void SequenceScheduler::RunList(std::vector<Waiting>& list, std::vector<Waiting>& scratch, bool) {
  // Resume from a snapshot: waits begun during this pass join the next one.
  scratch.clear();
  scratch.swap(list);
  for (std::size_t i = 0; i < scratch.size(); ++i) {
    Waiting w = scratch[i];
    Record& r = records_[w.slot];
    if (!r.live || r.generation != w.generation || r.stopRequested) continue;
    if (Ready(w.slot))
      Resume(w.slot);
    else
      list.push_back(w);
  }
  scratch.clear();
}

// The passes never nest, so they share one scratch list (no allocation per pass).
void SequenceScheduler::RunFixed() {
  RunList(fixedWaiting_, scratch_, false);
}
void SequenceScheduler::RunFrame() {
  RunList(frameWaiting_, scratch_, true);
}
void SequenceScheduler::RunEndOfFrame() {
  RunList(endWaiting_, scratch_, false);
}

}  // namespace gw
