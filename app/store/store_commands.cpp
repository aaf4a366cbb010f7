// The console's view of the rewarded videos: `ads ANSWER [SECONDS]` scripts the next
// video's answer on the simulated platform, `show ads` prints the service's state.
#include <string>

#include "console/console.hpp"
#include "hero/buttons_ui.hpp"
#include "hero/death_manager.hpp"
#include "loot/lockpick_minigame.hpp"
#include "missions/quest_panel.hpp"
#include "missions/quest_system.hpp"
#include "platform/services/simulated_ads.hpp"
#include "police/global_wanted.hpp"
#include "production/housing_system.hpp"
#include "session/game_session.hpp"
#include "store/admob_manager.hpp"
#include "store/free_ads_panel.hpp"

namespace gw::app {
namespace {

// Registers the `ads` command and the `ads` show topic, and carries both out. The command checks
// its words, then queues one answer on the simulated platform; the topic reads the ad manager, the
// simulation and the waiting flags of several game singletons. Both reach the simulation through a
// dynamic_cast that gives null when the session's ad service is of another kind: the command then
// fails, while the topic leaves out the simulation's lines.
SimulatedAds* Simulated(GameSession& s) {
  return dynamic_cast<SimulatedAds*>(s.world().services().Get<AdsService>());
}

// std::to_string writes six decimals; the trailing zeros go first and then a bare point, so
// 2.500000 becomes 2.5 and 3.000000 becomes 3. The point stops the stripping, which keeps 10 from
// shrinking to 1.
std::string Fixed(double v) {
  std::string t = std::to_string(v);
  t.erase(t.find_last_not_of('0') + 1);
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

// The requesters whose video is pending.
std::string Waiting() {
  std::string out;
  // The space goes in front of a name once the list has one, so none is left at the end. Each
  // singleton is tested before its flag is read, since it may be null.
  auto add = [&out](bool waiting, const char* name) {
    if (waiting) out += (out.empty() ? "" : " ") + std::string(name);
  };
  QuestSystem* quest = QuestSystem::instance;
  add(quest && quest->waitingRewarded, "dobleQuest");
  add(QuestPanel::instance && QuestPanel::instance->waitingRewarded, "dobleQuestChest");
  add(GlobalWanted::instance && GlobalWanted::instance->waitingRewarded, "noWanted");
  add(DeathManager::instance && DeathManager::instance->waitingRewarded, "resurrect");
  add(quest && quest->waitingRewardedAddTime, "addTimeQuest");
  add(HousingSystem::instance && HousingSystem::instance->waitingRewarded, "reduceTime");
  add(ButtonsUI::instance && ButtonsUI::instance->waitingRewarded, "medikit");
  add(FreeAdsPanel::instance && FreeAdsPanel::instance->waitingRewarded, "freeAds");
  add(LockpickMinigame::instance && LockpickMinigame::instance->waitingRewarded, "lockpick");
  return out.empty() ? "(none)" : out;
}

void ShowAds(GameSession& s, Output& out) {
  AdmobManager* m = AdmobManager::instance;
  SimulatedAds* sim = Simulated(s);
  if (!m) {
    out.Line("state: no service");
  } else {
    std::string state = m->initated ? "initialised" : "not initialised";
    // Loaded wins over loading, so exactly one video phrase is printed even if both hold.
    state += m->loaded() ? ", video loaded" : m->loading() ? ", video loading" : ", no video";
    if (m->retryWaiting()) state += ", retry waiting";
    if (m->errorLoadingRewarded) state += ", last load failed";
    out.Line("state: " + state);
    out.Line("showing: " + std::string(m->showing() ? "yes" : "no"));
    out.Line("rewardType: " + std::string(ToString(m->rewardType)));
    out.Line("npa: " + m->AdRequestBuilt().extras["npa"]);
  }
  if (sim) {
    out.Line("video objects: " + std::to_string(sim->liveVideos()));
    out.Line("answer: " + std::string(ToString(sim->defaultAnswer)) +
             (sim->noFill ? " (no fill)" : "") + ", " + std::to_string(sim->queuedAnswers()) +
             " queued");
  }
  out.Line("waiting: " + Waiting());
}

void AdsCommand(GameSession& s, const CommandArgs& a, Output& out) {
  a.Expect(1, 2);
  SimulatedAds* sim = Simulated(s);
  if (!sim) throw CommandFailed("no simulated advertising platform");
  AdAnswer answer{};
  if (!ParseAdAnswer(a.Word(1), answer))
    throw CommandError("ANSWER is reward, close, fail, late or nofill");
  double seconds = 0;
  // size() counts the command word too: `ads late 5` has size 3, and the seconds are word 2.
  if (a.size() > 2) {
    seconds = a.Float(2);
    // The negated test also refuses NaN, which fails every ordered comparison; 0 and 3600
    // themselves pass.
    if (!(seconds >= 0) || seconds > 3600) throw CommandError("SECONDS must be 0 to 3600");
  }
  // Reached after all the checks, so a mistyped command leaves the queue as it was.
  sim->QueueAnswer(answer, seconds);
  out.Line("next video: " + std::string(ToString(answer)) +
           (seconds > 0 ? " after " + Fixed(seconds) + " s" : ""));
}

const bool kStoreCommandsRegistered = RegisterCommands([](Console& c, GameSession& s) {
  s.AddShowTopic("ads",
                 "the rewarded videos: state, video objects, rewardType, npa, waiting requesters",
                 [&s](Output& o) { ShowAds(s, o); });
  c.Register("ads", "ads reward|close|fail|late|nofill [SECONDS]",
             "the next rewarded video's answer, SECONDS late (real time)",
             [&s](const CommandArgs& a, Output& o) { AdsCommand(s, a, o); });
});

}  // namespace
}  // namespace gw::app
