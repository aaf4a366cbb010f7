// The missions' console: `show quest`, `show map`, `set counter KIND N`, `set task I`,
// `quest end`, and the `show hud` fields Mission and Time.
#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "core/player_inventory.hpp"
#include "missions/missions_city.hpp"
#include "missions/quest_giver.hpp"
#include "missions/quest_objective.hpp"
#include "missions/quest_panel.hpp"
#include "missions/quest_system.hpp"
#include "missions/tasks_panel.hpp"
#include "missions/world_map_zoom.hpp"
#include "platform/ai/ai_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/collectable_item.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/off_screen_indicator.hpp"
#include "platform/scene.hpp"
#include "session/game_session.hpp"

namespace gw::app {
namespace {

// ShowQuest indexes this list with the numeric value of a QuestType, and Set uses the same index
// to pick a counter. The order must therefore follow the enum and the counters array in Set.
constexpr const char* kKinds[] = {"Eliminar", "Recoger", "Transporte", "Carrera"};

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Gives a colour as #RRGGBB and leaves out alpha. Each channel is clamped to 0 to 1 and rounded to
// the nearest byte: 0.5 * 255 + 0.5 is 128, printed as 80.
std::string Hex(const Color& c) {
  auto byte = [](float v) {
    return static_cast<unsigned>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f);
  };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// The marker colour of an object's active indicator target, or "none".
std::string Marker(GameObject& g) {
  OffScreenTarget* t = OffScreenIndicator::Of(g.world()).TargetOn(g);
  return t ? Hex(t->targetColor) : std::string("none");
}

// Turns a missing label into an empty string, so callers can join texts without testing each
// reference.
std::string TextOf(const Ref<Text>& t) {
  return t ? t->text : std::string();
}

// Prints the running mission, if there is one, and then the givers in either case. It reads the
// mission manager's live fields and changes nothing.
void ShowQuest(GameSession& s, Output& out) {
  QuestSystem* qs = QuestSystem::instance;
  if (!qs) throw CommandFailed("no mission manager in this scene");
  if (const Quest* q = qs->curQuest.get()) {
    out.Line("mission " + q->name + " (" + kKinds[static_cast<int>(q->questType)] + ")");
    out.Line("objectives " + std::to_string(qs->curObjectives) + "/" +
             std::to_string(qs->objectivesNeeded()));
    out.Line("progress \"" + qs->progresStr + "\"  time \"" +
             TextOf(qs->questProgress.remainingTimeText) + "\"");
    // Kinds with checkpoints are covered by the loop further down. For the others, the true
    // argument includes inactive children, which is how an objective can be reported as hidden.
    if (qs->spawnPoint && !HasCheckPoints(q->questType))
      for (QuestObjective* o : qs->spawnPoint->GetComponentsInChildren<QuestObjective>(true)) {
        GameObject& g = o->gameObject();
        std::string state = g.activeInHierarchy() ? "shown" : "hidden";
        // An objective with a health controller reports dead or alive instead of shown or hidden,
        // so a fallen bandit whose body is still visible reads as dead.
        if (auto* h = g.GetComponent<HealthController>()) state = h->isDead() ? "dead" : "alive";
        out.Line("  objective " + g.name + ": " + state + ", marker " + Marker(g));
      }
    // The printed number is the position in CheckPoints, so it stays correct when a null entry is
    // skipped.
    for (std::size_t i = 0; i < qs->CheckPoints.size(); ++i) {
      GameObject* cp = qs->CheckPoints[i].get();
      if (!cp) continue;
      out.Line("  checkpoint " + std::to_string(i) + " " + cp->name + ": " +
               (cp->activeSelf() ? "active" : "inactive") + ", marker " + Marker(*cp));
    }
  } else {
    out.Line("mission none");
  }
  // Inactive givers are included because a giver is switched off while its mission runs. That test
  // comes first, so a hidden giver is not described by the mission it had selected.
  for (QuestGiver* g : s.world().scene().FindObjectsOfType<QuestGiver>(true)) {
    std::string state = !g->gameObject().activeSelf() ? "hidden (its mission runs)"
                        : g->SelectedQuest            ? "offers " + g->SelectedQuest->name
                                                      : "idle";
    if (g->insideQuestGiver) state += ", hero inside";
    out.Line("giver " + g->gameObject().name + ": " + state);
  }
}

void ShowMap(GameSession& s, Output& out) {
  // The search includes inactive objects, since the map screen is built closed and has to be
  // readable in that state.
  WorldMapZoom* map = s.world().scene().FindObjectOfType<WorldMapZoom>(true);
  if (!map) throw CommandFailed("no map screen in this scene");
  out.Line(std::string("screen ") + (map->gameObject().activeInHierarchy() ? "open" : "closed"));
  out.Line("step " + std::to_string(map->step) + "  grid " + std::to_string(map->moveXstep) + " " +
           std::to_string(map->moveZstep));
  if (Camera* cam = map->worldMapCam.get()) {
    const Vec3 p = cam->transform().position();
    out.Line("camera " + Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + "  size " +
             Num(cam->orthographicSize));
  }
  std::string clickable;
  // Pointers to the references are listed to avoid copying them. A missing button is passed over,
  // and the name appears only if the button can be pressed, which reflects the limits of zoom and
  // movement.
  for (const Ref<Button>* b : {&map->moreZoom, &map->lessZoom, &map->moveLeft, &map->moveRight,
                               &map->moveUp, &map->moveDown, &map->Reset, &map->Player})
    if (*b && (*b)->interactable) clickable += " " + (*b)->gameObject().name;
  out.Line("clickable" + (clickable.empty() ? std::string(" (none)") : clickable));
}

// Compares the whole word, case included, and throws on no match, so a returned index is between 0
// and 3 and can be used without a further check.
int KindIndex(const std::string& word) {
  for (int i = 0; i < 4; ++i)
    if (word == kKinds[i]) return i;
  throw CommandError("unknown kind " + word + " (Eliminar, Recoger, Transporte, Carrera)");
}

// `set counter KIND N` / `set task I`; anything else goes to the `set` command that
// was there before, if any.
void Set(GameSession& s, const CommandHandler& previous, const CommandArgs& a, Output& out) {
  // A bare `set` gives an empty word here, so it too goes to the earlier handler or gets the usage
  // message.
  const std::string what = a.size() > 1 ? a.Word(1) : std::string();
  if (what != "counter" && what != "task") {
    // The arguments are passed on unchanged. This happens before the player is looked up, so other
    // uses of `set` do not depend on a player state.
    if (previous) return previous(a, out);
    throw CommandError("say: set counter KIND N, or set task I");
  }
  PlayerInventory* p = PlayerInventory::Current();
  if (!p) throw CommandFailed("no player state in this scene");
  if (what == "counter") {
    // The command word itself is not counted: `set counter Recoger 5` has three arguments.
    a.Expect(3, 3);
    const int kind = KindIndex(a.Word(2));
    const int n = a.Int(3);
    if (n < 0) throw CommandError("a count is 0 or more");
    // The pointers stand in the order of kKinds, so Recoger gives kind 1 and writes
    // RecogerCompleted. Transporte maps to the field named TrasladarCompleted.
    int* counters[] = {&p->EliminarCompleted, &p->RecogerCompleted, &p->TrasladarCompleted,
                       &p->CarreraCompleted};
    *counters[kind] = n;
    out.Line(std::string(kKinds[kind]) + " completed " + std::to_string(n));
  } else {
    a.Expect(2, 2);
    const int i = a.Int(2);
    if (i < 0 || i > 4) throw CommandError("a task is 0 to 4");
    // Task 0 is the chest, and tasks 1 to 4 are the mission kinds in the order of kKinds. The flag
    // is only ever set to true here; this command cannot clear a task.
    bool* flags[] = {&p->tasks.chestOpened, &p->tasks.missionEliminate, &p->tasks.missionRecoger,
                     &p->tasks.missionTransportar, &p->tasks.missionCarrera};
    *flags[i] = true;
    // An open daily panel shows the new claim button at once.
    if (auto* panel = s.world().scene().FindObjectOfType<TasksPanel>()) panel->CheckGraphics();
    out.Line("task " + std::to_string(i) + " finished");
  }
  // Runs one frame, so that the game can react to the new value before the next console command
  // reads it.
  s.RunFrames(1);
}

void QuestEnd(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(0, 0);
  QuestSystem* qs = QuestSystem::instance;
  if (!qs) throw CommandFailed("no mission manager in this scene");
  // Read before the mission is ended, because the message has to tell whether there was one to
  // end.
  const bool running = qs->questRunning();
  // As the hospital does: the giver comes back, then the mission clears.
  qs->EndQuestAndFreeGiver();
  s.RunFrames(1);
  out.Line(running ? "mission ended" : "no mission was running");
}

const bool kMissionCommandsRegistered = RegisterCommands([](Console& c, GameSession& s) {
  // The handlers keep a reference to the session, so it must outlive the console entries
  // registered here.
  s.AddShowTopic("quest",
                 "the running mission: kind, objectives, checkpoints and markers; the givers",
                 [&s](Output& o) { ShowQuest(s, o); });
  s.AddShowTopic("map", "the map screen: zoom step, grid position, camera, clickable buttons",
                 [&s](Output& o) { ShowMap(s, o); });
  // Wraps an earlier `set`, if a set installed before this one has it.
  CommandHandler previous;
  // The old handler has to be taken before "set" is registered again below; looked up afterwards,
  // it would be this command's own handler, and Set would forward to itself. The wrapping order is
  // there to let other parts register theirs first.
  if (auto it = c.commands().find("set"); it != c.commands().end()) previous = it->second.handler;
  c.Register("set", "set counter KIND N | set task I",
             "debug: a mission kind's completed count, or finish daily task I (0 to 4)",
             [&s, previous](const CommandArgs& a, Output& o) { Set(s, previous, a, o); });
  c.Register("quest", "quest end", "end the running mission as the hospital does",
             [&s](const CommandArgs& a, Output& o) {
               if (a.size() < 2 || a.Word(1) != "end") throw CommandError("say: quest end");
               // Passes on the command word alone, which is the form that Expect(0, 0) in QuestEnd
               // accepts.
               CommandArgs rest{{a.words[0]}};
               QuestEnd(s, rest, o);
             });
}, kCommandOrderWrapping);

}  // namespace

// Installs the two fields once. Each then looks up the mission manager whenever it is read, so no
// pointer is kept to a manager that may have gone.
void SetMissionHud(GameSession& session) {
  // The fields capture this helper by copy, because they are called after this function has
  // returned. It tests the whole hierarchy, so a panel under a hidden parent does not count as
  // shown.
  auto shown = [](const Ref<GameObject>& g) { return g && g->activeInHierarchy(); };
  session.SetHudField("Mission", [shown] {
    QuestSystem* qs = QuestSystem::instance;
    // A dash stands for no manager, no running mission or a hidden progress panel, so the field
    // matches what the player can see.
    if (!qs || !qs->questRunning() || !shown(qs->questProgress.panel)) return std::string("-");
    return TextOf(qs->questProgress.questTypeText) + ": " +
           TextOf(qs->questProgress.questObjectiveText);
  });
  session.SetHudField("Time", [shown] {
    QuestSystem* qs = QuestSystem::instance;
    if (!qs || !qs->questRunning() || !shown(qs->questProgress.panel)) return std::string("-");
    return TextOf(qs->questProgress.remainingTimeText);
  });
}

}  // namespace gw::app
