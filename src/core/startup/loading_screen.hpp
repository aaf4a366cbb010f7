#pragma once

// The game scene's loading screen: takes the bar from 50 % to 100 % while the four
// sources complete (the sign-in to the game services, the load of the save record,
// the options initialisation, the pedestrian spawners), then starts the hero's
// shooter manager, opens the main menu and fades out over one second of real time.

#include <string>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class LoadingScreen : public Behaviour {
 public:
  Ref<GameObject> loadPanel;
  Ref<CanvasGroup> panelCG;
  Ref<Slider> sliderBar;
  Ref<Text> loadTMP;
  // The hero's shooter manager (character kit), started when loading completes.
  Ref<Behaviour> shooterManager;
  // The last progress read from each source, and each source's target.
  float curGPGS = 0.f, curSpawns = 0.f, curInventory = 0.f, curOP = 0.f;
  float maxGPGS = 1.f, maxInventory = 1.f, maxOP = 1.f;
  // The number of pedestrian spawners.
  float maxSpawns = 0.f;
  // Every pedestrian spawner of the scene, found when the screen first shows.
  std::vector<Ref<Behaviour>> spawnIA;

  // The first activation starts the loading sequence.
  void OnEnable() override;

  // The progress of the four sources, 0..1: current ÷ maximum.
  [[nodiscard]] float ReadProgress();
  // The loading text of a bar value: bar × 100 in "#.#0" with the culture's decimal
  // separator, then "%" and the dots.
  [[nodiscard]] static std::string LoadingText(float bar, std::string_view dots,
                                               std::string_view culture);

  // The loading is complete and the fade has begun.
  [[nodiscard]] bool finished() const noexcept { return finished_; }

 private:
  Sequence Loading();
  Sequence Fade(float duration);
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace gw
