/*
 * Exercises the filling of waypoint areas with walkers, their wandering, their death and
 * replacement, and the boxes that show or hide an area as colliders tagged "Player" come and go. A
 * test builds areas first, then boxes and the hero where it needs them, then the spawner, and
 * steps the world frame by frame. Progress is read from the spawner's per-area counters and its
 * loaded status, and checked against the walkers found as children of each area. A filled area is
 * hidden, so a test that wants to see walkers move must activate it first.
 */
#include <gtest/gtest.h>

#include "police/people_trigger.hpp"
#include "police/simple_ia.hpp"
#include "police/spawner_simple_ia.hpp"
#include "police_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

class PedestrianTest : public WorldTest {
 protected:
  // An area of n waypoints 10 units apart along x, starting at origin.
  WaypointArea& MakeArea(int n, Vec3 origin) {
    // The counter keeps area names distinct within one test.
    GameObject& go = scene().Create("Area" + std::to_string(areaCount++));
    WaypointArea& area = go.AddComponent<WaypointArea>();
    for (int i = 0; i < n; ++i) area.waypoints.push_back({origin + Vec3{10.f * i, 0, 0}});
    return area;
  }
  // A box trigger around an area.
  PeopleTrigger& MakeBox(Vec3 center, Vec3 size, bool noDesactivar = false) {
    GameObject& go = scene().Create("PeopleTrigger");
    // The object stays inactive until collider, size, position and flag are set, so the trigger
    // does not start working half built.
    go.SetActive(false);
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    go.transform().SetPosition(center);
    PeopleTrigger& t = go.AddComponent<PeopleTrigger>();
    t.noDesactivar = noDesactivar;
    go.SetActive(true);
    return t;
  }
  GameObject& WalkerTemplate() {
    // Built on first use and then shared by the spawners of the test. googletest makes a new
    // fixture for each test, so the cached pointer does not outlive its scene.
    if (walker) return *walker;
    GameObject& t = MakeTemplate(scene(), "Pedestrian");
    t.AddComponent<NavMeshAgent>();
    t.AddComponent<DestructibleHealth>();
    t.AddComponent<SimpleIA>();
    AddMarker(scene(), t, Wanted::Enemy::civil);
    walker = &t;
    return t;
  }
  SpawnerSimpleIA& MakeSpawner(std::vector<WaypointArea*> areas,
                               std::vector<PeopleTrigger*> boxes = {}) {
    GameObject& go = scene().Create("Spawner");
    go.SetActive(false);
    SpawnerSimpleIA& s = go.AddComponent<SpawnerSimpleIA>();
    // The lists are matched by index: spawner[i] holds the counters of waypoints[i], and
    // peopleTrigger[i] is the box for that same area. Areas and boxes must therefore be passed in
    // the same order.
    for (WaypointArea* a : areas) s.waypoints.emplace_back(a);
    for (PeopleTrigger* b : boxes) s.peopleTrigger.emplace_back(b);
    s.spawner.resize(areas.size());
    s.prefabIA.emplace_back(&WalkerTemplate());
    s.obstaclesLayer = LayerMask(LayerMask::GetMask({kObstacleLayer}));
    go.SetActive(true);
    return s;
  }
  std::vector<SimpleIA*> WalkersOf(WaypointArea& area) {
    // The argument true includes inactive objects, without which a hidden area would seem empty.
    // Bodies not yet removed are counted too.
    return area.gameObject().GetComponentsInChildren<SimpleIA>(true);
  }
  void FinishLoading(SpawnerSimpleIA& s) {
    // The cap of 600 frames turns a filling that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 600 && s.curLoadedStatus < 1.f; ++i) Frame();
    ASSERT_EQ(s.curLoadedStatus, 1.f);
  }

  int areaCount = 0;
  GameObject* walker = nullptr;
};

TEST_F(PedestrianTest, FirstFillingPlacesTwoWalkersPerWaypointOnePerFrame) {
  WaypointArea& area = MakeArea(6, Vec3{0, 0, 0});
  SpawnerSimpleIA& s = MakeSpawner({&area});
  // Six waypoints at two walkers each make 12 placements. They go round the list, so walkers 0 and
  // 6 both start on waypoint 0, and walker 7 on waypoint 1.
  for (int k = 0; k < 12; ++k) {
    Frame();
    auto walkers = WalkersOf(area);
    ASSERT_EQ(walkers.size(), static_cast<std::size_t>(k + 1));
    EXPECT_EQ(walkers.back()->transform().position(), area.waypoints[k % 6].position) << k;
    // With a single area the status has no step in between: it is still 0 in the frame that places
    // the twelfth walker.
    EXPECT_EQ(s.curLoadedStatus, 0.f);
  }
  FinishLoading(s);
  EXPECT_EQ(WalkersOf(area).size(), 12u);
  EXPECT_EQ(s.spawner[0].maxSpawns, 12);
  EXPECT_EQ(s.spawner[0].curSpawns, 12);
  EXPECT_FALSE(area.gameObject().activeSelf());  // hidden until the hero comes
  EXPECT_FALSE(s.isFirstSpawn);
}

TEST_F(PedestrianTest, LoadedStatusRisesPerArea) {
  WaypointArea& a = MakeArea(2, Vec3{0, 0, 0});
  WaypointArea& b = MakeArea(2, Vec3{0, 0, 50});
  WaypointArea& c = MakeArea(2, Vec3{0, 0, 100});
  SpawnerSimpleIA& s = MakeSpawner({&a, &b, &c});
  std::vector<float> seen{s.curLoadedStatus};
  // Three areas of two waypoints need 3 * 2 * 2 = 12 placements, so 100 frames leave ample room.
  // Recording changes only gives 0, 1/3, 2/3 and 1.
  for (int i = 0; i < 100; ++i) {
    Frame();
    if (s.curLoadedStatus != seen.back()) seen.push_back(s.curLoadedStatus);
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[1], 1.f / 3.f);
  EXPECT_FLOAT_EQ(seen[2], 2.f / 3.f);
  // Compared exactly, unlike the thirds, because waiting code loops while the status is below 1
  // and a sum ending just short of it would keep it waiting.
  EXPECT_EQ(seen[3], 1.f);
}

TEST_F(PedestrianTest, SpawnerWithoutAreasIsLoadedAtOnce) {
  SpawnerSimpleIA& s = MakeSpawner({});
  Frame();
  EXPECT_EQ(s.curLoadedStatus, 1.f);
}

// At either end of its area a walker always turns back.
TEST_F(PedestrianTest, WalkerAtEitherEndTurnsBack) {
  WaypointArea& area = MakeArea(4, Vec3{0, 0, 0});
  // Repeated because the speed is drawn anew for each walker, while the turn must come out the
  // same each time: index 0 can only go to 1, and index 3, the last of four, only to 2.
  for (int trial = 0; trial < 20; ++trial) {
    for (auto [from, to] : {std::pair{0, 1}, std::pair{3, 2}}) {
      GameObject& go = scene().Create("Walker", &area.transform());
      go.AddComponent<NavMeshAgent>();
      SimpleIA& ia = go.AddComponent<SimpleIA>();
      ia.waypoint = &area;
      ia.destPoint = from;
      ia.Initiate();
      EXPECT_EQ(ia.destPoint, to);
      EXPECT_EQ(ia.waypointDist, 1.f);
      EXPECT_EQ(ia.agent->destination(), area.waypoints[to].position);
      EXPECT_GE(ia.agent->speed, 0.45f);
      EXPECT_LE(ia.agent->speed, 0.75f);
      scene().Destroy(go);
    }
  }
  Frame();
}

TEST_F(PedestrianTest, WalkersWanderAlongTheirAreaAndStayOnIt) {
  WaypointArea& area = MakeArea(3, Vec3{0, 0, 0});
  GameObject& go = scene().Create("Walker", &area.transform());
  go.AddComponent<NavMeshAgent>();
  SimpleIA& ia = go.AddComponent<SimpleIA>();
  ia.waypoint = &area;
  ia.normalSpeed = 20;  // brisk, to see several legs
  ia.Initiate();
  std::vector<int> visited{ia.destPoint};
  // 1200 frames, or twenty seconds at sixty frames a second. A leg is 10 units long, so at speed
  // 20 it takes at least half a second.
  for (int i = 0; i < 60 * 20; ++i) {
    Frame();
    if (ia.destPoint != visited.back()) visited.push_back(ia.destPoint);
    const Vec3 p = go.transform().position();
    ASSERT_GE(p.x, -1e-3f);
    ASSERT_LE(p.x, 20.001f);
  }
  // Five entries mean at least four changes of target. Without this check a walker that never
  // moved would pass, since the loop below would have nothing to compare.
  ASSERT_GE(visited.size(), 5u);
  for (std::size_t i = 1; i < visited.size(); ++i)
    EXPECT_EQ(std::abs(visited[i] - visited[i - 1]), 1);
}

TEST_F(PedestrianTest, AreaWithFewerThanTwoWaypointsKeepsItsWalkersStill) {
  WaypointArea& area = MakeArea(1, Vec3{5, 0, 5});
  SpawnerSimpleIA& s = MakeSpawner({&area});
  FinishLoading(s);
  // The filling left the area hidden; shown again, its walkers get the chance to move that this
  // test says they must not use.
  area.gameObject().SetActive(true);
  Seconds(3);
  auto walkers = WalkersOf(area);
  ASSERT_EQ(walkers.size(), 2u);
  for (SimpleIA* w : walkers) {
    EXPECT_EQ(w->transform().position(), area.waypoints[0].position);
    EXPECT_EQ(w->destPoint, 0);
  }
}

// Boxes stay inert while their spawner fills the areas; once it is done the box shows
// the area the hero stands in.
TEST_F(PedestrianTest, BoxesIgnoreTheHeroDuringTheFirstFilling) {
  WaypointArea& a = MakeArea(3, Vec3{0, 0, 0});
  WaypointArea& b = MakeArea(3, Vec3{0, 0, 100});
  PeopleTrigger& boxA = MakeBox(Vec3{10, 0, 0}, Vec3{40, 10, 20});
  PeopleTrigger& boxB = MakeBox(Vec3{10, 0, 100}, Vec3{40, 10, 20});
  MakeHero(scene(), Vec3{10, 0, 0});
  SpawnerSimpleIA& s = MakeSpawner({&a, &b}, {&boxA, &boxB});
  bool shownEarly = false;
  while (s.curLoadedStatus < 1.f) {
    Frame();
    // A status strictly between 0 and 1 means area a is full and hidden while b is still filling.
    // Status 0 is left out because a is active while it is being filled itself.
    if (s.curLoadedStatus > 0.f && s.curLoadedStatus < 1.f && a.gameObject().activeSelf())
      shownEarly = true;
  }
  EXPECT_FALSE(shownEarly);
  Frames(3);  // the boxes, now enabled, see the hero
  EXPECT_TRUE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(PedestrianTest, BoxRemembersTheHeroUntilItsAreaIsAssigned) {
  WaypointArea& a = MakeArea(2, Vec3{0, 0, 0});
  a.gameObject().SetActive(false);
  PeopleTrigger& box = MakeBox(Vec3{5, 0, 0}, Vec3{30, 10, 10}, /*noDesactivar=*/true);
  MakeHero(scene(), Vec3{5, 0, 0});
  Frames(3);
  EXPECT_EQ(box.playersInside(), 1);
  // The hero is already inside, so no new entry will come to show the area. The box has to act on
  // its stored count, within this call, as no frame runs before the check.
  box.SetWaypoint(&a.gameObject());
  EXPECT_TRUE(a.gameObject().activeSelf());
}

TEST_F(PedestrianTest, AreaHidesOnlyWhenTheLastPlayerColliderLeaves) {
  WaypointArea& a = MakeArea(2, Vec3{0, 0, 0});
  a.gameObject().SetActive(false);
  PeopleTrigger& box = MakeBox(Vec3{5, 0, 0}, Vec3{30, 10, 10}, true);
  box.SetWaypoint(&a.gameObject());
  GameObject& hero = MakeHero(scene(), Vec3{5, 0, 0});
  GameObject& car = MakeHero(scene(), Vec3{8, 0, 0}, "DrivenCar");  // also "Player"
  Frames(3);
  EXPECT_TRUE(a.gameObject().activeSelf());
  EXPECT_EQ(box.playersInside(), 2);
  // The box reaches from x = -10 to 20, so x = 100 is well outside. The count drops from 2 to 1
  // and the area must stay; only the car's leaving brings it to 0.
  hero.transform().SetPosition(Vec3{100, 0, 0});
  Frames(3);
  EXPECT_TRUE(a.gameObject().activeSelf());
  car.transform().SetPosition(Vec3{100, 0, 0});
  Frames(3);
  EXPECT_FALSE(a.gameObject().activeSelf());
}

TEST_F(PedestrianTest, DeadWalkerStopsForGoodAndReleasesItsSlotOnce) {
  WaypointArea& area = MakeArea(3, Vec3{0, 0, 0});
  SpawnerSimpleIA& s = MakeSpawner({&area});
  FinishLoading(s);
  area.gameObject().SetActive(true);
  Frames(5);
  SimpleIA* victim = WalkersOf(area).front();
  Ref<GameObject> body(&victim->gameObject());
  victim->waypointDist = 100.f;  // it counts as arrived at every step: a live one walks on
  victim->GetComponent<DestructibleHealth>()->ChangeHealth(-1000);
  EXPECT_TRUE(victim->isDead());
  // No frame has run since the death: the count went from 6 to 5 and back to 6 inside the health
  // change. The area now holds six live walkers and the body, hence seven children.
  EXPECT_EQ(s.spawner[0].curSpawns, 6);  // released and refilled at once
  EXPECT_EQ(WalkersOf(area).size(), 7u);
  const Vec3 at = body->transform().position();
  // 4.9 and then 0.2 seconds bracket the removal of the body five seconds after death.
  Seconds(4.9);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->transform().position(), at);
  EXPECT_EQ(s.spawner[0].curSpawns, 6);  // refilled while the body lies there
  Seconds(0.2);
  EXPECT_FALSE(body);
  Frames(5);
  EXPECT_EQ(s.spawner[0].curSpawns, 6);
  // This is the check that catches a second release when the body goes: a further refill would
  // bring the counter back to 6 as well, but leave seven walkers here.
  EXPECT_EQ(WalkersOf(area).size(), 6u);
}

TEST_F(PedestrianTest, WalkerMadeInAHiddenAreaPicksItsTargetWhenShown) {
  WaypointArea& area = MakeArea(3, Vec3{0, 0, 0});
  SpawnerSimpleIA& s = MakeSpawner({&area});
  FinishLoading(s);
  ASSERT_FALSE(area.gameObject().activeSelf());
  SimpleIA* victim = WalkersOf(area).front();
  Ref<SimpleIA> old(victim);
  victim->Destroy();
  Frames(2);  // the refill makes a walker on waypoint 0 of the hidden area
  SimpleIA* fresh = nullptr;
  // The walkers of the first filling got their paths while the area was active; the one made in
  // the hidden area has none, nor one pending. The victim is ruled out by address first, so it is
  // not read after its destruction.
  for (SimpleIA* w : WalkersOf(area))
    if (w != victim && !w->agent->hasPath() && !w->agent->pathPending()) fresh = w;
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->destPoint, 0);
  area.gameObject().SetActive(true);
  // Activation alone makes the walker choose, with no frame in between. It stands at an end, so
  // the choice can only be waypoint 1.
  EXPECT_EQ(fresh->destPoint, 1);
  EXPECT_EQ(fresh->agent->destination(), area.waypoints[1].position);
  Seconds(3);
  EXPECT_GT(fresh->transform().position().x, 0.5f);
}

// A refill request for one area stops the filling of another: the stopped one must not
// keep its area busy, or the first filling (and the loading screen) would never end.
TEST_F(PedestrianTest, StoppedFillingDoesNotHoldUpTheFirstFilling) {
  WaypointArea& a = MakeArea(2, Vec3{0, 0, 0});
  WaypointArea& b = MakeArea(5, Vec3{0, 0, 100});
  SpawnerSimpleIA& s = MakeSpawner({&a, &b});
  while (s.spawner[1].curSpawns < 2) Frame();  // filling area b
  WalkersOf(a).front()->Destroy();             // area a asks for a refill
  FinishLoading(s);
  // Area b was stopped at about two of its ten walkers. It stays short, yet no longer counts as
  // busy, which is what lets the status reach 1.
  EXPECT_FALSE(s.spawner[1].isSpawning);
  EXPECT_LT(s.spawner[1].curSpawns, s.spawner[1].maxSpawns);
}

TEST_F(PedestrianTest, BlockedWaypointDelaysTheRefillFrameByFrame) {
  WaypointArea& area = MakeArea(3, Vec3{0, 0, 0});
  SpawnerSimpleIA& s = MakeSpawner({&area});
  FinishLoading(s);
  // The refill goes to waypoint 0, and the crate stands on the layer the spawner checks for
  // obstacles.
  GameObject& crate = MakeWall(scene(), area.waypoints[0].position, Vec3{1, 1, 1}, "Crate");
  WalkersOf(area).front()->Destroy();
  Frames(10);
  EXPECT_EQ(s.spawner[0].curSpawns, 5);
  // Five walkers with the filling still running show that the spawner waits for this waypoint
  // instead of giving up.
  EXPECT_TRUE(s.spawner[0].isSpawning);
  scene().Destroy(crate);
  Frames(3);
  EXPECT_EQ(s.spawner[0].curSpawns, 6);
}

TEST_F(PedestrianTest, InactiveSpawnerIgnoresRefills) {
  WaypointArea& area = MakeArea(3, Vec3{0, 0, 0});
  SpawnerSimpleIA& s = MakeSpawner({&area});
  FinishLoading(s);
  s.gameObject().SetActive(false);
  WalkersOf(area).front()->Destroy();
  Frames(5);
  // The slot is still released, from 6 to 5, but an inactive spawner does not fill it.
  EXPECT_EQ(s.spawner[0].curSpawns, 5);
  EXPECT_EQ(WalkersOf(area).size(), 6u);  // the dying one still lies there
}

TEST_F(PedestrianTest, QuitStopsTheSpawner) {
  WaypointArea& area = MakeArea(3, Vec3{0, 0, 0});
  SpawnerSimpleIA& s = MakeSpawner({&area});
  Frames(2);
  world.Quit();
  // Read after the quit, with the filling about two walkers into its six, so growth from here on
  // could only come from a spawner still running.
  const int made = s.spawner[0].curSpawns;
  Frames(10);
  EXPECT_EQ(s.spawner[0].curSpawns, made);
}

}  // namespace
}  // namespace gw::test
