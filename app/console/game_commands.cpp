// Console commands that act on the game's interface and state: tapping controls,
// links and sliders, moving the hero onto a named object, saving, the debug money
// panel.
#include <algorithm>
#include <limits>
#include <string>

#include "console/console.hpp"
#include "console/name_match.hpp"
#include "console/number_text.hpp"
#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "core/save_load_inventory.hpp"
#include "core/startup/debug_panel.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "session/game_session.hpp"
#include "session/interface_view.hpp"

namespace gw::app {
namespace {

// Why the pointer did not get through, as the console says it.
std::string Missed(const std::string& name, ui::PointerResult r) {
  switch (r) {
    case ui::PointerResult::NotFound:
      return name + " is not a control (nothing there takes a tap)";
    case ui::PointerResult::Blocked:
      return name + " does not take touches now";
    // The callers come here only for results other than Handled; those without a wording of their
    // own use the platform's text.
    default:
      return name + " is " + std::string(ui::ToString(r));
  }
}

// All checks come before the click, so a refused tap neither clicks nor advances the game. The
// frame after a handled click lets the game react before the reply is printed and the next command
// runs.
void Tap(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(1, 1);
  const InterfaceView view(s);
  view.RequireForeground();
  GameObject& target = view.Resolve(a.Word(1));
  view.RequireReach(target, a.Word(1));
  const ui::PointerResult r = ui::Click(target);
  if (r != ui::PointerResult::Handled) throw CommandFailed(Missed(a.Word(1), r));
  s.RunFrames(1);
  out.Line("tapped " + a.Word(1));
}

void TapLink(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(2, 2);
  const InterfaceView view(s);
  view.RequireForeground();
  GameObject& target = view.Resolve(a.Word(1));
  // Checked before the reach, so that a name which is no text is reported as such even when it is
  // hidden.
  Text* label = target.GetComponent<Text>();
  if (!label) throw CommandFailed(a.Word(1) + " is not a text");
  view.RequireReach(target, a.Word(1));
  const int index = a.Int(2);
  const auto at = LinkCenter(*label, index);
  if (!at) throw CommandFailed(a.Word(1) + " has no link " + a.Word(2));
  // The click goes to the centre of that link and not merely to the label, because the position
  // decides which link is hit.
  const ui::PointerResult r = ui::Click(target, *at);
  if (r != ui::PointerResult::Handled) throw CommandFailed(Missed(a.Word(1), r));
  s.RunFrames(1);
  out.Line("tapped link " + a.Word(2) + " of " + a.Word(1));
}

// Moves a slider as a finger dragging its handle would: the slider's own rules
// (range, whole numbers, value-changed listeners) apply.
void Slide(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(2, 2);
  const InterfaceView view(s);
  view.RequireForeground();
  GameObject& target = view.Resolve(a.Word(1));
  Slider* slider = target.GetComponent<Slider>();
  if (!slider) throw CommandFailed(a.Word(1) + " is not a slider");
  view.RequireReach(target, a.Word(1));
  const float value = a.Float(2);
  // Read before the drag, while the second reading comes after the frame, so the reply also covers
  // what listeners and that frame did to the value.
  const float before = slider->value();
  const ui::PointerResult r = ui::Slide(target, value);
  if (r != ui::PointerResult::Handled) throw CommandFailed(Missed(a.Word(1), r));
  s.RunFrames(1);
  const float after = slider->value();
  // The slider's own value decides the reply, not the requested one. With a range of 0 to 1,
  // asking for 5 from 0.5 can end at 1; since 1 is not 5, the range is added as the explanation. A
  // value rounded to a whole number gets the same note.
  if (after == before)
    out.Line(a.Word(1) + " stays " + Decimals(after) + " (nothing changed)");
  else
    out.Line(a.Word(1) + " " + Decimals(before) + " -> " + Decimals(after) +
             (after != value ? " (the slider's range is " + Decimals(slider->minValue()) + ".." +
                                   Decimals(slider->maxValue()) + ")"
                             : ""));
}

// The largest x of an object's solid colliders (its own and its children's); false
// when it has none.
bool SolidMaxX(GameObject& object, float& out) {
  bool any = false;
  for (Collider* c : object.GetComponentsInChildren<Collider>()) {
    // Triggers and inactive colliders do not block a body, so the hero may stand inside them.
    if (c->isTrigger || !c->isActiveAndEnabled()) continue;
    const float x = c->bounds().max().x;
    // The first collider sets the result and later ones can only raise it, so what the caller
    // passed in does not count: right edges at -8 and -5 give -5, even though Goto starts with 0.
    out = any ? std::max(out, x) : x;
    any = true;
  }
  return any;
}

// Debug: puts the hero onto a named object. He stands where the object is; beside a
// solid object (a car, a wall) he stands a metre off its +x side, so that he does not
// start inside it. Either way he is set on the first solid surface below (from 20 m
// above the spot), as he would land there. Of several objects of the name, the
// nearest.
void Goto(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(1, 1);
  Scene& scene = s.world().scene();
  GameObject* hero = scene.FindWithTag("Player");
  if (!hero) throw CommandFailed("no hero in this scene");
  const Vec3 from = hero->transform().position();
  GameObject* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (GameObject* g : FindByPath(scene, a.Word(1))) {
    // The hero is skipped because at distance 0 he would win over any other object of the same
    // name.
    if (!g->activeInHierarchy() || g == hero) continue;
    const float d = Distance(g->transform().position(), from);
    // The comparison is strict, so of two objects at equal distance the first one found is kept.
    if (d < bestDist) {
      bestDist = d;
      best = g;
    }
  }
  if (!best) {
    std::vector<std::string> names;
    for (GameObject* g : scene.objects())
      if (g && g->activeInHierarchy()) names.push_back(ShownName(*g));
    std::sort(names.begin(), names.end());
    // unique removes only neighbouring duplicates, so the names have to be sorted first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    throw CommandFailed(UnknownName("nothing named", a.Word(1), names) + " to go to");
  }
  Vec3 to = best->transform().position();
  float maxX = 0;
  const bool beside = SolidMaxX(*best, maxX);
  // Only x changes: with a right edge at 12.5 the hero goes to 13.5, level with the object's own
  // position in z.
  if (beside) to.x = maxX + 1.f;
  constexpr float kAbove = 20.f;
  RaycastHit ground;
  // Clears the bit of the hero's layer, so the ray cannot land on his own collider. On layer 8,
  // for example, the bit removed is 1 << 8 = 256. Other objects on his layer are ignored as well.
  const int notHero = Physics::DefaultRaycastLayers & ~(1 << hero->layer());
  // The ray starts 20 m above the spot and is 40 m long, so for an object at y = 3 it searches
  // from 23 down to -17. When it hits nothing, the hero keeps the object's own height.
  if (Physics::Of(s.world()).Raycast(to + Vec3{0, kAbove, 0}, Vec3{0, -1, 0}, ground, 2 * kAbove,
                                     notHero, QueryTriggerInteraction::Ignore))
    to.y = ground.point.y;
  hero->transform().SetPosition(to);
  // Without this, the speed of an earlier run or fall would carry on at the new place.
  if (auto* body = hero->GetComponent<Rigidbody>()) body->velocity = Vec3{0, 0, 0};
  s.RunFrames(1);
  // The position is read again after the frame, so it shows where the hero is now, which may
  // differ from the spot computed above.
  out.Line("hero at " + Position(hero->transform().position()) + (beside ? " beside " : " on ") +
           ShownName(*best));
}

void Save(GameSession&, const CommandArgs& a, Output& out) {
  a.Expect(0, 0);
  ItemManager* im = ItemManager::instance;
  if (!im) throw CommandFailed("nothing to save yet (the city is not loaded)");
  // Before loading has finished, the state in memory does not hold the saved game yet, and a write
  // would put that state in its place.
  if (!SaveLoadInventory::isLoadedFirst)
    throw CommandFailed("nothing to save before the saved game has loaded");
  // SaveGame may be absent; the inventory is written in either case, and its result decides
  // whether the command reports success.
  if (SaveGame::instance) SaveGame::instance->Save(false);
  // A store that refuses the write is never reported as saved.
  if (!SaveLoadInventory::SaveInventory(*im))
    throw CommandFailed("Save failed: " + im->world().settings().writeError());
  out.Line("saved");
}

void Debug(GameSession& s, const CommandArgs& a, Output& out) {
  // The two forms differ in length: `debug panel` narrows the count to one below, and the currency
  // form gets its missing-argument error from Int(2).
  a.Expect(1, 2);
  DebugPanel* panel = s.world().scene().FindObjectOfType<DebugPanel>();
  if (!panel) throw CommandFailed("no debug panel in this scene");
  const std::string& what = a.Word(1);
  if (what == "panel") {
    a.Expect(1, 1);
    panel->DrawDebugPanel();
    s.RunFrames(1);
    // Read after the frame, so the reply gives the resulting state. A debug panel without a panel
    // object counts as hidden.
    out.Line(panel->panel && panel->panel->activeSelf() ? "debug panel shown"
                                                        : "debug panel hidden");
    return;
  }
  // A pointer to the chosen member lets the same field be read before and after the change without
  // repeating the choice.
  std::int32_t PlayerInventory::*field = nullptr;
  if (what == "dineros")
    field = &PlayerInventory::Dineros;
  else if (what == "orbes")
    field = &PlayerInventory::Orbes;
  else if (what == "shards")
    field = &PlayerInventory::Shards;
  else
    throw CommandError("say dineros, orbes, shards or panel, not " + what);
  const int amount = a.Int(2);
  PlayerInventory* player = PlayerInventory::Current();
  if (!player) throw CommandFailed("no player in this scene yet");
  const std::int32_t before = player->*field;
  // The amount goes through the panel's own methods and is not written to the field, so the reply
  // reports the change that really took place, or that there was none.
  if (what == "dineros")
    panel->AddDineros(amount);
  else if (what == "orbes")
    panel->AddOrbes(amount);
  else
    panel->AddFrags(amount);
  const std::int32_t after = player->*field;
  if (after == before)
    out.Line(what + " stay " + std::to_string(after) + " (nothing changed)");
  else
    out.Line(what + " " + std::to_string(before) + " -> " + std::to_string(after));
}

const bool kGameCommandsRegistered = RegisterCommands([](Console& c, GameSession& s) {
  c.Register("tap", "tap NAME|PARENT/NAME",
             "tap the interface control named NAME (show controls lists them)",
             [&s](const CommandArgs& a, Output& o) { Tap(s, a, o); });
  c.Register("link", "link TEXT INDEX", "tap link INDEX (from 0) of the text object named TEXT",
             [&s](const CommandArgs& a, Output& o) { TapLink(s, a, o); });
  c.Register("slide", "slide NAME VALUE", "move the slider named NAME to VALUE, as a drag would",
             [&s](const CommandArgs& a, Output& o) { Slide(s, a, o); });
  c.Register("goto", "goto NAME", "debug: put the hero onto the scene object named NAME",
             [&s](const CommandArgs& a, Output& o) { Goto(s, a, o); });
  c.Register("save", "save", "save the game now",
             [&s](const CommandArgs& a, Output& o) { Save(s, a, o); });
  c.Register("debug", "debug dineros|orbes|shards N | debug panel",
             "add currency through the debug panel, or show / hide the panel",
             [&s](const CommandArgs& a, Output& o) { Debug(s, a, o); });
});

}  // namespace
}  // namespace gw::app
