#pragma once

// The frame-rate readout: each frame it takes a sample (1 / the frame time, or the
// frames counted in the last whole second of the system tick), averages it over a ring
// of SampleSize samples (or shows it alone), and every few frames writes the reading,
// "60fps", cut to five characters, into the text label below it, coloured by how good
// it is. Without a label it switches itself off and never samples.
//
// The ring starts with 0.001 in every entry, so until it has filled once the reading
// is pulled towards 0 (the first frame at 60 fps with 20 samples reads 3). A frame that
// took no game time (the game paused) adds no sample and keeps the reading: there is no
// frame time to divide by.

#include <cstdint>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/color.hpp"

namespace gw {

class Text;

class FrameCounter : public Behaviour {
 public:
  // Average over a ring of samples (else each frame's sample alone).
  bool GroupSampling = true;
  int SampleSize = 20;
  // Where the reading is shown; found among the object's children on the first frame.
  Ref<Text> TargetText;
  // Text refresh period: with 1 the text is written every third frame.
  int UpdateTextEvery = 1;
  // Use the engine's smoothed frame time.
  bool Smoothed = true;
  // Truncate the reading to a whole number.
  bool ForceIntResult = true;
  // Count frames per second of the system tick instead of using the frame time.
  bool UseSystemTick = false;
  bool UseColors = true;
  Color Good = Color::green();
  Color Okay = Color::yellow();
  Color Bad = Color::red();
  // Below OkayBelow frames per second the text is Okay, below BadBelow Bad.
  int OkayBelow = 60;
  int BadBelow = 30;

  std::vector<float> FpsSamples;
  int SampleIndex = 0;
  int TextUpdateIndex = 0;
  float _fps = 0;
  std::int64_t _sysLastSysTick = 0;
  int _sysLastFrameRate = 0;
  int _sysFrameRate = 0;

  // Seeds the ring and finds the label (switching off without one).
  void Start() override;
  void Update() override;

  // The current reading.
  [[nodiscard]] float Framerate() const noexcept { return _fps; }

 private:
  // Frames counted in the last complete second of the system tick.
  int GetSystemFramerate();
  [[nodiscard]] float Truncated(double reading) const;
};

}  // namespace gw
