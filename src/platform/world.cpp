/*
 * Advances the game one frame at a time and keeps the queue of delayed calls. Tick first moves the
 * clocks, then runs fixed steps from an accumulator, then the per-frame phases, with destroys
 * flushed last. Delayed calls may add or cancel others while they run: additions wait in a second
 * list and cancellations only set a mark until the pass is over.
 */
#include "platform/world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/contract.hpp"

namespace gw {

World::World(WorldOptions options)
    : random_(options.seed),
      settings_(options.settings ? std::move(options.settings)
                                 : std::make_unique<MemorySettings>()),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<ManualClock>()),
      sequences_(*this),
      scene_(*this) {
  log_.SetTimeSource([this] { return LogSink::Stamp{time_.time, time_.realtimeSinceStartup}; });
}

World::~World() = default;

Services& ServicesOf(World& world) noexcept {
  return world.services();
}

void World::Tick(float realDelta) {
  // Negative, NaN and infinite deltas count as an empty frame.
  if (!(realDelta >= 0.f) || std::isinf(realDelta)) realDelta = 0.f;
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  time_.realtimeSinceStartup = time_.unscaledTime;
  // A long frame is cut to maximumDeltaTime before scaling, so game time can fall behind
  // unscaledTime, which takes the full delta.
  const float scaled = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += scaled;
  time_.systemTickMs = static_cast<std::int64_t>(std::floor(time_.unscaledTime * 1000.0 + 1e-6));
  if (scaled > 0.f) {
    // The first moving frame seeds the average and later ones pull it a fifth of the way: 0.02
    // followed by 0.03 gives 0.022.
    smoothing_ = smoothing_ > 0.f ? smoothing_ + (scaled - smoothing_) * 0.2f : scaled;
    time_.smoothDeltaTime = smoothing_;
  } else {
    time_.smoothDeltaTime = 0.f;
  }

  scene_.RunStarts();

  fixedAccumulator_ += scaled;
  time_.inFixedTimeStep = true;
  // Code run inside the fixed steps sees the step length as deltaTime; the frame's own value is
  // put back after the loop.
  time_.deltaTime = time_.fixedDeltaTime;
  const double step = time_.fixedDeltaTime;
  // The remainder carries over: 0.05 s with 0.02 s steps runs two and leaves 0.01. The small
  // tolerance keeps rounding from delaying a step that is due, and a step of 0 skips the loop.
  while (step > 0 && fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    scene_.RunFixedUpdate();
    for (std::size_t i = 0; i < fixedSteppers_.size(); ++i) fixedSteppers_[i](time_.fixedDeltaTime);
    sequences_.RunFixed();
  }
  time_.inFixedTimeStep = false;
  time_.deltaTime = scaled;

  input_.BeginFrame();
  scene_.RunStarts();
  scene_.RunUpdate();
  sequences_.RunFrame();
  RunDelayedCalls();
  scene_.RunLateUpdate();
  sequences_.RunEndOfFrame();
  scene_.FlushDestroys();
}

void World::RunFor(double seconds, float frameDelta) {
  // A zero or negative frame would never bring unscaledTime to the end, so the loop below would
  // not finish.
  if (frameDelta <= 0.f) return;
  const double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end) Tick(frameDelta);
}

void World::RunFrames(int frames, float frameDelta) {
  for (int i = 0; i < frames; ++i) Tick(frameDelta);
}

void World::Quit() {
  scene_.BroadcastQuit();
  app_.Quit();
}
void World::SetFocus(bool hasFocus) {
  scene_.BroadcastFocus(hasFocus);
}
void World::SetPaused(bool paused) {
  scene_.BroadcastPause(paused);
}

void World::AddDelayedCall(DelayedCall call) {
  if (runningDelayed_)
    delayedAdded_.push_back(std::move(call));
  else
    delayed_.push_back(std::move(call));
}

// World-owned calls have an empty owner and so never match here. Outside a pass, marked entries
// are erased at once; during one, RunDelayedCalls erases them at its end.
void World::CancelDelayedCalls(const Object* owner, std::string_view name, bool allNames) {
  // A call whose owner is gone never matches, even if a new object has its address.
  auto match = [&](const DelayedCall& c) {
    return c.ownerId == owner && c.owner && (allNames || c.name == name);
  };
  for (auto& c : delayed_)
    if (match(c)) c.cancelled = true;
  for (auto& c : delayedAdded_)
    if (match(c)) c.cancelled = true;
  if (!runningDelayed_) std::erase_if(delayed_, [](const DelayedCall& c) { return c.cancelled; });
}

bool World::HasDelayedCall(const Object* owner, std::string_view name) const noexcept {
  auto match = [&](const DelayedCall& c) {
    return !c.cancelled && c.ownerId == owner && c.owner && c.name == name;
  };
  return std::any_of(delayed_.begin(), delayed_.end(), match) ||
         std::any_of(delayedAdded_.begin(), delayedAdded_.end(), match);
}

void World::RunDelayedCalls() {
  if (delayed_.empty()) return;
  runningDelayed_ = true;
  for (std::size_t i = 0; i < delayed_.size(); ++i) {
    DelayedCall& c = delayed_[i];
    if (c.cancelled) continue;
    if (c.ownerId && !c.owner) {
      c.cancelled = true;
      continue;
    }
    const double now = c.realtime ? time_.unscaledTime : time_.time;
    if (now + 1e-6 < c.due) continue;
    // The entry is updated before fn runs, so fn may cancel its own repeat or queue a new call of
    // the same name. Stepping from the old due time avoids drift; a late repeating call runs once
    // per frame until it catches up.
    if (c.repeat > 0.f)
      c.due += c.repeat;
    else
      c.cancelled = true;
    // Runs in place: while calls run, new ones wait in delayedAdded_ and cancels only
    // mark, so delayed_ and this call stay where they are.
    if (c.fn) c.fn();
  }
  runningDelayed_ = false;
  std::erase_if(delayed_, [](const DelayedCall& c) { return c.cancelled; });
  for (auto& c : delayedAdded_)
    if (!c.cancelled) delayed_.push_back(std::move(c));
  delayedAdded_.clear();
}

}  // namespace gw
