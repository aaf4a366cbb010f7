/*
 * Draws the five daily tasks from the player's task record and pays out claims. CheckGraphics does
 * the full redraw: opening the panel calls it, and so does WatchDay when the date differs from the
 * one CheckGraphics last stored. ClaimReward writes the claimed flag back into the same record, so
 * the next redraw keeps that task hidden.
 */
#include "missions/tasks_panel.hpp"

#include <string>

#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "missions/mission_ui.hpp"
#include "text/translate.hpp"

namespace gw {

using missions::SetShown;
using missions::SetText;

namespace {

bool SameDay(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// "Complete a mission of type:" and the kind's name in its colour at size 32.
std::string MissionTask(const char* colour, const TextEntry& kind) {
  return std::string(Translate::Text(Translate::_taskMission)) + " <" + colour + "><size=32>" +
         std::string(Translate::Text(kind)) + "</color></size>";
}

}  // namespace

void TasksPanel::OnEnable() {
  CheckGraphics();
  StartSequence(WatchDay());
}

Sequence TasksPanel::WatchDay() {
  for (;;) {
    co_await WaitForSecondsRealtime{1.f};
    // Any difference in date triggers a redraw, so a clock set back by a day counts too.
    if (!SameDay(world().clock().Now(), shownDay_)) CheckGraphics();
  }
}

void TasksPanel::CheckGraphics() {
  PlayerInventory* p = PlayerInventory::Current();
  shownDay_ = world().clock().Now();
  if (!p) return;
  // After midnight the panel shows the new day.
  p->CheckFreeAdsReward();
  const std::string texts[5] = {
      std::string(Translate::Text(Translate::_taskCofre)),
      MissionTask("#FF0000", Translate::_eliminarQuest),
      MissionTask("#00A4FF", Translate::_recogerQuest),
      MissionTask("#09B901", Translate::_transporteQuest),
      MissionTask("#FFFF00", Translate::_carreraQuest),
  };
  for (int i = 0; i < 5; ++i) {
    const TaskGraphics& g = taskGraphics[static_cast<std::size_t>(i)];
    // A claimed list shorter than five reads as not claimed; with an empty list no task is hidden.
    const bool claimed = static_cast<std::size_t>(i) < p->tasks.claimed.size() &&
                         p->tasks.claimed[static_cast<std::size_t>(i)];
    SetShown(g.panel, !claimed);
    SetText(g.claimButtonTMP, Translate::Text(Translate::_claim));
    SetText(g.taskTMP, texts[i]);
    SetShown(g.claimButtonGo, missions::TaskFlag(p->tasks, i));
  }
}

void TasksPanel::ClaimReward(int ID) {
  PlayerInventory* p = PlayerInventory::Current();
  if (!p || ID < 0 || ID >= 5) return;
  auto& claimed = p->tasks.claimed;
  // Writing entry 3 of an empty list would be out of bounds, so the list first grows to five, with
  // the new entries unclaimed.
  if (claimed.size() < 5) claimed.resize(5, false);
  if (InventarioAudio* bank = InventarioAudio::instance) bank->PlaySound(bank->showReward, true);
  p->AddOrbes(kTaskOrbs);
  if (MenuManager::instance) MenuManager::instance->CheckMoney(false, true, false);
  claimed[static_cast<std::size_t>(ID)] = true;
  SetShown(taskGraphics[static_cast<std::size_t>(ID)].panel, false);
}

}  // namespace gw
