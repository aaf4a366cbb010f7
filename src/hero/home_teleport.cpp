/*
 * Checks whether the hero may travel, then either shows an alert or moves him after a short wait.
 * GoToHome is the entry: canTP finds the hero and sets reason, which DrawAlertPanel turns into
 * text on refusal, while Home uses the hero found there. An alert opened without a fresh canTP
 * call shows the reason of the last check.
 */
#include "hero/home_teleport.hpp"

#include <string>

#include "core/contracts/driving.hpp"
#include "core/contracts/wanted_level.hpp"
#include "menu/menu_access.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/inventory.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {

namespace {

// Null for none, which leaves the alert with its general sentence alone.
const TextEntry* ReasonText(HomeTeleport::CannotTeleportReasons r) {
  using R = HomeTeleport::CannotTeleportReasons;
  switch (r) {
    case R::notOnGround:
      return &Translate::_reasonGrounded;
    case R::driving:
      return &Translate::_reasonDriving;
    case R::wanted:
      return &Translate::_reasonWanted;
    case R::none:
      break;
  }
  return nullptr;
}

}  // namespace

bool HomeTeleport::canTP() {
  // The search is repeated while either reference is empty, so a hero who appears later is still
  // found.
  if (!protagonista || !player) {
    protagonista = scene().Find("Protagonista");
    player = protagonista ? protagonista->GetComponent<ThirdPersonController>() : nullptr;
  }
  reason = CannotTeleportReasons::none;
  if (!player || !player->isGrounded()) reason = CannotTeleportReasons::notOnGround;
  // Later tests overwrite earlier ones, which gives the precedence: off the ground and driving at
  // once first sets notOnGround, then driving.
  if (Ask(Driving::Of(world()).isDriving, false)) reason = CannotTeleportReasons::driving;
  if (Ask(WantedLevel::Of(world()).wantedValue, 0.f) > 0.f) {
    reason = CannotTeleportReasons::wanted;
    return false;
  }
  return reason == CannotTeleportReasons::none;
}

void HomeTeleport::GoToHome() {
  // Cancels a trip still waiting, so pressing twice does not place the hero twice.
  StopAllSequences();
  if (!canTP()) {
    DrawAlertPanel(true);
    return;
  }
  menu::PlayClip(&InventarioAudio::button);
  StartSequence(Home());
}

void HomeTeleport::DrawAlertPanel(bool value) {
  if (value) {
    menu::PlayClip(&InventarioAudio::error);
    std::string text = std::string(Translate::Text(Translate::_cannotTp)) + " ";
    if (const TextEntry* why = ReasonText(reason)) text += Translate::Text(*why);
    if (alertPanel.alertText) alertPanel.alertText->SetText(text);
    if (alertPanel.acceptText) alertPanel.acceptText->SetText(Translate::Text(Translate::_accept));
  } else {
    menu::PlayClip(&InventarioAudio::button);
  }
  if (alertPanel.panel) alertPanel.panel->SetActive(value);
}

// The placing waits for the end of the frame (the menu's own handlers have run), and
// the inventory closes two frame ends after it, once the hero stands at home.
Sequence HomeTeleport::Home() {
  co_await WaitForEndOfFrame{};
  // Tested again because the hero may have gone during the wait; the inventory is closed below
  // either way.
  if (GameObject* hero = protagonista.get()) {
    hero->transform().SetPosition(kHome);
    hero->transform().SetRotation(Quat{1, 0, 0, 0});
    // He arrives standing: nothing of his speed comes along.
    if (auto* body = hero->GetComponent<Rigidbody>()) body->velocity = Vec3{0, 0, 0};
    ++teleports_;
  }
  co_await WaitForEndOfFrame{};
  co_await WaitForEndOfFrame{};
  if (Inventory* inv = scene().FindObjectOfType<Inventory>(true)) inv->CloseInventory();
}

}  // namespace gw
