// The quit dialog, save on quit and on going to the background, focus and pause.
#include "core/startup/exit_game.hpp"

#include "core/save_game.hpp"
#include "core/save_load_inventory.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {

void ExitGame::Awake() {
  if (exitPanel) exitPanel->SetActive(false);
  SetTexts();
}

void ExitGame::SetTexts() {
  if (exitText) exitText->SetText(Translate::Text(Translate::_exitGame));
  if (cancelText) cancelText->SetText(Translate::Text(Translate::_continueGame));
}

void ExitGame::Update() {
  if (world().input().GetKeyDown("Escape")) {
    SetTexts();
    if (exitPanel) exitPanel->SetActive(true);
  }
}

void ExitGame::ExitButton(bool value) {
  if (value)
    world().app().Quit();
  else if (exitPanel)
    exitPanel->SetActive(false);
}

void ExitGame::SaveNow() {
  if (SaveGame::instance) SaveGame::instance->Save(false);
  if (ItemManager::instance) SaveLoadInventory::SaveInventory(*ItemManager::instance);
}

void ExitGame::OnApplicationQuit() {
  SaveNow();
}

void ExitGame::OnApplicationFocus(bool hasFocus) {
  if (hasFocus)
    Regain(kFocusLost);
  else
    Lose(kFocusLost);
}

void ExitGame::OnApplicationPause(bool paused) {
  if (paused) {
    Lose(kPaused);
    SaveNow();
  } else {
    Regain(kPaused);
  }
}

void ExitGame::Lose(unsigned reason) {
  // Focus loss followed by a pause keeps the value from before the first of them.
  if (lost_ == 0) savedTimeScale_ = world().time().timeScale;
  lost_ |= reason;
  world().SetTimeScale(0.f);
  scaleChangesAtLoss_ = world().timeScaleChanges();
}

void ExitGame::Regain(unsigned reason) {
  // Regaining what was never lost (the focus event at start) changes nothing: the
  // menu, the defeat panel or a pending claim must stay paused.
  if ((lost_ & reason) == 0) return;
  lost_ &= ~reason;
  if (lost_ != 0) return;
  // The game set its own time scale meanwhile (a panel opened or closed): keep that one.
  if (world().timeScaleChanges() == scaleChangesAtLoss_) world().SetTimeScale(savedTimeScale_);
}

}  // namespace gw
