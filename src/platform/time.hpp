#pragma once

// The world's virtual clock. The host advances it with World::Tick(realDelta); the
// game reads it through World::time(). Nothing in the game reads the wall clock.

#include <cstdint>

namespace gw {

struct Time {
  // Seconds of game time of the current frame (real delta × timeScale); inside
  // FixedUpdate it is the fixed step, as game code expects there.
  float deltaTime = 0.f;
  // Seconds of real time of the current frame, unaffected by timeScale.
  float unscaledDeltaTime = 0.f;
  // deltaTime smoothed over recent frames (each frame moves it a fifth of the way to
  // the frame's deltaTime; the first frame takes it whole). A frame that took no game
  // time (paused) reads 0 here and leaves the smoothing where it was, so readers that
  // divide by it must test for 0.
  float smoothDeltaTime = 0.f;
  // The device's millisecond tick counter: whole milliseconds of real time since the
  // world started (a frame-rate readout counts frames per 1000 ms of it).
  std::int64_t systemTickMs = 0;
  // Game time since the world started (stops while timeScale is 0).
  double time = 0.0;
  // Real time since the world started, frame-based.
  double unscaledTime = 0.0;
  // Real time since the world started; the same as unscaledTime in this engine,
  // since real time only moves when the host ticks the world.
  double realtimeSinceStartup = 0.0;
  // Scale from real to game time; 0 pauses game time, fixed steps and scaled waits.
  float timeScale = 1.f;
  // Length of one physics step in game seconds.
  float fixedDeltaTime = 0.02f;
  // Game time at the current fixed step.
  double fixedTime = 0.0;
  // A real frame longer than this is cut to it, so a stall does not explode physics.
  float maximumDeltaTime = 1.f / 3.f;
  // Frames ticked so far; the first Tick is frame 1.
  long long frameCount = 0;
  // True while fixed steps are running.
  bool inFixedTimeStep = false;
};

}  // namespace gw
