// The game scene's loading screen.
#include "core/startup/loading_screen.hpp"

#include <algorithm>

#include "core/contracts/aiming.hpp"
#include "core/contracts/game_options.hpp"
#include "core/contracts/pedestrians.hpp"
#include "core/google_play_services_manager.hpp"
#include "core/startup/link_starto.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/world.hpp"

namespace gw {

void LoadingScreen::OnEnable() {
  if (started_) return;
  started_ = true;
  if (loadPanel) loadPanel->SetActive(true);
  spawnIA = Ask(Pedestrians::Of(world()).findSpawners, {}, scene());
  StartSequence(Loading());
}

float LoadingScreen::ReadProgress() {
  // A source whose subsystem is absent from the scene is not waited for: its share
  // counts as complete, so the screen cannot hang on something that will never come.
  GooglePlayServicesManager* gpgs = GooglePlayServicesManager::instance;
  curGPGS = gpgs ? gpgs->GPGSloadingScreen : maxGPGS;
  ItemManager* im = ItemManager::instance;
  curInventory = im ? im->curLoadScene : 0.f;
  const float* op = Ask(GameOptions::Of(world()).curLoadScene, nullptr);
  curOP = op ? *op : maxOP;
  curSpawns = 0.f;
  maxSpawns = static_cast<float>(spawnIA.size());
  const Pedestrians& spawners = Pedestrians::Of(world());
  for (const Ref<Behaviour>& spawner : spawnIA)
    // A spawner destroyed meanwhile has nothing more to fill.
    curSpawns += spawner ? Ask(spawners.spawnerProgress, 1.f, *spawner) : 1.f;
  const float current = curGPGS + curInventory + curOP + curSpawns;
  const float maximum = maxGPGS + maxInventory + maxOP + maxSpawns;
  return std::clamp(current / maximum, 0.f, 1.f);
}

std::string LoadingScreen::LoadingText(float bar, std::string_view dots, std::string_view culture) {
  std::string text = FormatNumber(bar * 100.f, "#.#0", culture);
  text += '%';
  text += dots;
  return text;
}

// Waits for the item manager, then each frame reads the four sources and moves the
// bar and the text, until all are complete; then starts the fade.
Sequence LoadingScreen::Loading() {
  const std::string culture = world().app().cultureName;
  // The first text uses the culture's decimal separator like every later one.
  if (loadTMP) loadTMP->SetText(LoadingText(0.5f, "", culture));
  // The bar goes on from where the first scene's half ended.
  if (sliderBar) sliderBar->SetValue(0.5f);
  std::size_t dot = 0;
  float dotTimer = 0.f;
  co_await WaitForEndOfFrame{};
  while (!ItemManager::instance) co_await WaitForEndOfFrame{};
  for (;;) {
    const float progress = ReadProgress();
    if (progress == 1.f) {
      if (const Aiming& aiming = Aiming::Of(world()); aiming.startShooter)
        aiming.startShooter();
      else if (shooterManager)
        shooterManager->SetEnabled(true);
      // The bar and the text end at 100 % rather than at the last step below it,
      // which the player would otherwise see fading out.
      if (sliderBar) sliderBar->SetValue(1.f);
      if (loadTMP) loadTMP->SetText(LoadingText(1.f, "", culture));
      finished_ = true;
      StartSequence(Fade(1.f));
      co_return;
    }
    dotTimer += world().time().unscaledDeltaTime;
    if (dotTimer >= LinkStarto::kDotPeriod) {
      dot = (dot + 1) % std::size(LinkStarto::kDots);
      dotTimer = 0.f;
    }
    const float bar = progress * 0.5f + 0.5f;
    if (sliderBar) sliderBar->SetValue(bar);
    if (loadTMP) loadTMP->SetText(LoadingText(bar, LinkStarto::kDots[dot], culture));
    co_await NextFrame{};
  }
}

// Opens the main menu, then fades the panel out over duration seconds of real time,
// one end of frame at a time, and hides it.
Sequence LoadingScreen::Fade(float duration) {
  if (ItemManager* im = ItemManager::instance; im && im->inventory) im->inventory->OpenInventory();
  float elapsed = 0.f;
  for (;;) {
    co_await WaitForEndOfFrame{};
    elapsed += world().time().unscaledDeltaTime;
    if (panelCG) panelCG->alpha = 1.f - elapsed / duration;
    if (elapsed >= duration) break;
  }
  if (loadPanel) loadPanel->SetActive(false);
}

}  // namespace gw
