// Console commands that act on the game's interface and state: tapping controls and
// links, saving, the debug money panel.
#include <string>

#include "console/console.hpp"
#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "core/save_load_inventory.hpp"
#include "core/startup/debug_panel.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/text.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

// The first live object of that name, active or not (so that a hidden control can be
// told apart from a missing one).
GameObject* FindAny(Scene& scene, std::string_view name) {
  GameObject* inactive = nullptr;
  for (GameObject* g : scene.objects()) {
    if (!g || g->name != name) continue;
    if (g->activeInHierarchy()) return g;
    if (!inactive) inactive = g;
  }
  return inactive;
}

void Tap(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(1, 1);
  GameObject* target = FindAny(s.world().scene(), a.Word(1));
  if (!target) throw CommandFailed("nothing named " + a.Word(1));
  const ui::PointerResult r = ui::Click(*target);
  if (r != ui::PointerResult::Handled)
    throw CommandFailed(a.Word(1) + " is " + std::string(ui::ToString(r)));
  s.RunFrames(1);
  out.Line("tapped " + a.Word(1));
}

void TapLink(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(2, 2);
  GameObject* target = FindAny(s.world().scene(), a.Word(1));
  if (!target) throw CommandFailed("nothing named " + a.Word(1));
  Text* label = target->GetComponent<Text>();
  if (!label) throw CommandFailed(a.Word(1) + " is not a text");
  const int index = a.Int(2);
  const auto at = LinkCenter(*label, index);
  if (!at) throw CommandFailed(a.Word(1) + " has no link " + a.Word(2));
  const ui::PointerResult r = ui::Click(*target, *at);
  if (r != ui::PointerResult::Handled)
    throw CommandFailed(a.Word(1) + " is " + std::string(ui::ToString(r)));
  s.RunFrames(1);
  out.Line("tapped link " + a.Word(2) + " of " + a.Word(1));
}

void Save(GameSession&, const CommandArgs& a, Output& out) {
  a.Expect(0, 0);
  ItemManager* im = ItemManager::instance;
  if (!im) throw CommandFailed("nothing to save yet (the city is not loaded)");
  if (!SaveLoadInventory::isLoadedFirst)
    throw CommandFailed("nothing to save before the saved game has loaded");
  if (SaveGame::instance) SaveGame::instance->Save(false);
  // A store that refuses the write is never reported as saved.
  if (!SaveLoadInventory::SaveInventory(*im))
    throw CommandFailed("Save failed: " + im->world().settings().writeError());
  out.Line("saved");
}

void Debug(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(1, 2);
  DebugPanel* panel = s.world().scene().FindObjectOfType<DebugPanel>();
  if (!panel) throw CommandFailed("no debug panel in this scene");
  const std::string& what = a.Word(1);
  if (what == "panel") {
    a.Expect(1, 1);
    panel->DrawDebugPanel();
    out.Line(panel->panel && panel->panel->activeSelf() ? "debug panel shown"
                                                        : "debug panel hidden");
    return;
  }
  const int amount = a.Int(2);
  if (what == "dineros")
    panel->AddDineros(amount);
  else if (what == "orbes")
    panel->AddOrbes(amount);
  else if (what == "shards")
    panel->AddFrags(amount);
  else
    throw CommandError("say dineros, orbes, shards or panel, not " + what);
  out.Line("added " + a.Word(2) + " " + what);
}

const bool kRegistered = RegisterCommands([](Console& c, GameSession& s) {
  c.Register("tap", "tap NAME", "tap the interface control on the object named NAME",
             [&s](const CommandArgs& a, Output& o) { Tap(s, a, o); });
  c.Register("link", "link TEXT INDEX", "tap link INDEX (from 0) of the text object named TEXT",
             [&s](const CommandArgs& a, Output& o) { TapLink(s, a, o); });
  c.Register("save", "save", "save the game now",
             [&s](const CommandArgs& a, Output& o) { Save(s, a, o); });
  c.Register("debug", "debug dineros|orbes|shards N | debug panel",
             "add currency through the debug panel, or show / hide the panel",
             [&s](const CommandArgs& a, Output& o) { Debug(s, a, o); });
});

}  // namespace
}  // namespace gw::app
