// The world map: zoom steps, the grid that grows with the zoom, reset, and the
// locate effect's button.

#include "missions/world_map_zoom.hpp"

#include <gtest/gtest.h>

#include "missions/quest_system.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {
namespace {

// Drives the world map screen through its calls and checks the camera, the step counters and the
// buttons that result. SetUp builds a quest manager that holds the map camera, then the screen
// with its buttons; both are built inactive and switched on last, so their components wake with
// the references already filled in. One test walks a table of zoom and pan moves in which each row
// starts from the state the row before left. The other follows the locate button through real time
// and through a close and reopen of the screen.
class WorldMapZoomTest : public WorldTest {
 protected:
  void SetUp() override {
    GameObject& manager = scene().Create("QuestSystem");
    manager.SetActive(false);
    QuestSystem& qs = manager.AddComponent<QuestSystem>();
    GameObject& cam = scene().Create("MapCamera", &manager.transform());
    cam.SetActive(false);
    // Differs from the map's own start pose, so a camera the screen failed to move would show.
    cam.transform().SetPosition({5, 20, 5});
    cam.AddComponent<Camera>().orthographic = true;
    qs.MapCompleteCamera = cam;
    manager.SetActive(true);
    screen = &scene().Create("MapScreen");
    screen->SetActive(false);
    map = &screen->AddComponent<WorldMapZoom>();
    auto button = [&](const char* name) {
      return Ref<Button>(scene().Create(name, &screen->transform()).AddComponent<Button>());
    };
    map->moreZoom = button("MapZoomIn");
    map->lessZoom = button("MapZoomOut");
    map->moveLeft = button("MapLeft");
    map->moveRight = button("MapRight");
    map->moveUp = button("MapUp");
    map->moveDown = button("MapDown");
    map->Reset = button("MapReset");
    map->Player = button("MapLocate");
    map->locatePlayerAnimator =
        scene().Create("Locate", &screen->transform()).AddComponent<Animator>();
    // worldMapCam is left unset above: the screen has to find the camera itself once active.
    screen->SetActive(true);
    Frame();
  }
  Vec3 Cam() { return map->worldMapCam->transform().position(); }
  // Which of zoom in, zoom out, left, right, up, down can be pressed ("1" each).
  std::string Clickable() {
    std::string out;
    for (const Ref<Button>* b : {&map->moreZoom, &map->lessZoom, &map->moveLeft, &map->moveRight,
                                 &map->moveUp, &map->moveDown})
      out += (*b)->interactable ? '1' : '0';
    return out;
  }
  GameObject* screen = nullptr;
  WorldMapZoom* map = nullptr;
};

TEST_F(WorldMapZoomTest, ZoomAndPanOnAGridThatGrowsWithTheZoom) {
  ASSERT_TRUE(map->worldMapCam);
  EXPECT_TRUE(map->worldMapCam->gameObject().activeSelf());
  EXPECT_EQ(map->worldMapCam->transform().parent(), nullptr);  // moved to the root
  EXPECT_FLOAT_EQ(map->worldMapCam->orthographicSize, 700.f);
  EXPECT_EQ(Cam(), Vec3(0, 1000, 400));
  EXPECT_EQ(Clickable(), "100000");  // no panning at step 0

  struct Step {
    const char* op;  // "+" zoom in, "-" zoom out, "R" right, "L" left, "U" up, "D" down
    float x, z, size;
    int xs, zs;
    const char* clickable;
  };
  // Each zoom step takes 100 off the size, and a pan step can go up to the zoom step. Three zooms
  // in allow x step 3, where right locks; zooming out to step 2 pulls x back from 300 to 200. The
  // last row pulls both axes from 2 to 1.
  const Step steps[] = {
      {"+", 0, 400, 600, 0, 0, "111111"},       {"+", 0, 400, 500, 0, 0, "111111"},
      {"+", 0, 400, 400, 0, 0, "111111"},       {"R", 100, 400, 400, 1, 0, "111111"},
      {"R", 200, 400, 400, 2, 0, "111111"},     {"R", 300, 400, 400, 3, 0, "111011"},
      {"-", 200, 400, 500, 2, 0, "111011"},     {"U", 200, 533.33f, 500, 2, 1, "111011"},
      {"U", 200, 666.66f, 500, 2, 2, "111001"}, {"-", 100, 533.33f, 600, 1, 1, "111001"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.op);
    switch (s.op[0]) {
      case '+':
        map->Zoom(true);
        break;
      case '-':
        map->Zoom(false);
        break;
      case 'R':
        map->MovingX(true);
        break;
      case 'L':
        map->MovingX(false);
        break;
      case 'U':
        map->MovingZ(true);
        break;
      case 'D':
        map->MovingZ(false);
        break;
    }
    // The table rounds thirds to two decimals (400 + 133.33 = 533.33), hence the tolerance.
    EXPECT_NEAR(Cam().x, s.x, 1e-2f);
    EXPECT_NEAR(Cam().z, s.z, 1e-2f);
    EXPECT_FLOAT_EQ(Cam().y, 1000.f);
    EXPECT_FLOAT_EQ(map->worldMapCam->orthographicSize, s.size);
    EXPECT_EQ(map->moveXstep, s.xs);
    EXPECT_EQ(map->moveZstep, s.zs);
    EXPECT_EQ(Clickable(), s.clickable);
  }
  EXPECT_TRUE(world.log().Contains("Zoom(True)"));
  EXPECT_TRUE(world.log().Contains("Zoom(False)"));

  // The table ends at zoom step 1 with both pan steps at 1, so the reset has something to undo.
  map->ResetWorldMap();
  EXPECT_EQ(Cam(), Vec3(0, 1000, 400));
  EXPECT_EQ(map->step, 0);
  EXPECT_EQ(Clickable(), "100000");
  // 700 - 6 * 100 = 100 is the closest view, where zooming in locks.
  for (int i = 0; i < 6; ++i) map->Zoom(true);
  EXPECT_FLOAT_EQ(map->worldMapCam->orthographicSize, 100.f);
  EXPECT_FALSE(map->moreZoom->interactable);
}

TEST_F(WorldMapZoomTest, LocateIsDisabledForItsFourSecondsAndComesBackAfterClosing) {
  world.SetTimeScale(0.f);  // real time: it runs while the game is paused
  map->LocatePlayer();
  EXPECT_FALSE(map->Player->interactable);
  Seconds(3.9);
  EXPECT_FALSE(map->Player->interactable);
  Seconds(0.2);
  EXPECT_TRUE(map->Player->interactable);

  // Closed at 1 s, opened again at 5 s: usable.
  map->LocatePlayer();
  Seconds(1.0);
  // The effect's remaining three seconds pass while the screen is inactive, so reopening must not
  // leave the button locked.
  screen->SetActive(false);
  Seconds(4.0);
  screen->SetActive(true);
  EXPECT_TRUE(map->Player->interactable);
  EXPECT_FALSE(map->locating());
}

}  // namespace
}  // namespace gw::test
