// The hero's start position, the version label and the debug money panel.
#include <climits>

#include "core/startup/debug_panel.hpp"
#include "core/startup/spawn_protagonista.hpp"
#include "core/startup/version_text.hpp"
#include "menu/menu_scene.hpp"
#include "support/world_fixture.hpp"

namespace gw {
namespace {

// Covers three small start-up components, each in its own test: the hero's placement, the version
// label and the debug panel's currency buttons. Each test builds the objects its component needs,
// lets it act and reads the result from transforms, texts or player values. The currency test
// needs the full menu scene, because one grant has to reach the player, two displays and the save.
class StartupBehavioursTest : public test::WorldTest {};

TEST_F(StartupBehavioursTest, TheHeroStartsAtTheSpawnPointUnlessToldOtherwise) {
  for (bool startHere : {true, false}) {
    SCOPED_TRACE(startHere);
    GameObject& hero = scene().Create("Protagonista");
    GameObject& spot = scene().Create("SpawnPoint");
    spot.transform().SetPosition({5, 1, -3});
    spot.transform().SetEulerAngles({0, 90, 0});
    scene().Create("GameManager").AddComponent<SpawnProtagonista>().startHere = startHere;
    Frame();
    const Vec3 expected = startHere ? Vec3{5, 1, -3} : Vec3{0, 0, 0};
    EXPECT_NEAR(Distance(hero.transform().position(), expected), 0.f, 1e-4f);
    EXPECT_NEAR(hero.transform().eulerAngles().y, startHere ? 90.f : 0.f, 1e-3f);
    // The next pass creates objects with the same names, so these must go first or a lookup by
    // name could find the old ones.
    for (GameObject* g : {&hero, &spot}) scene().Destroy(*g);
    Frame();
  }
}

TEST_F(StartupBehavioursTest, TheVersionLabelShowsTheApplicationVersion) {
  world.app().version = "1.2.3";
  GameObject& g = scene().Create("Version");
  // Inactive until the text is assigned; the activation then fills the label without a frame.
  g.SetActive(false);
  auto& v = g.AddComponent<VersionText>();
  v.versionText = g.AddComponent<Text>();
  g.SetActive(true);
  EXPECT_EQ(v.versionText->text, "1.2.3");
}

TEST_F(StartupBehavioursTest, TheDebugPanelAddsCurrencyAndRefreshesItsCounter) {
  test::MenuScene s{world};
  GameObject& host = scene().Create("DebugTools");
  auto& debug = host.AddComponent<DebugPanel>();
  debug.panel = scene().Create("DebugPanel");
  s.player->Dineros = 500;
  debug.AddDineros(1000);
  EXPECT_EQ(s.player->Dineros, 1500);
  EXPECT_EQ(s.menu->DinerosText->text, "1,500");
  EXPECT_EQ(s.counter->DinerosText->text, "1,500");
  EXPECT_TRUE(s.save->isPending());
  debug.AddOrbes(7);
  // Nothing stops an amount at zero: from 0, adding -2 shows -2.
  debug.AddFrags(-2);
  EXPECT_EQ(s.menu->OrbesText->text, "7");
  EXPECT_EQ(s.menu->FragsText->text, "-2");
  // The sum would pass the largest int by 95, and signed overflow is undefined in C++, so the
  // amount has to stop at the limit.
  s.player->Dineros = INT_MAX - 5;
  debug.AddDineros(100);
  EXPECT_EQ(s.player->Dineros, INT_MAX) << "currency saturates";
  // The panel was created active, so the first call hides it and the second shows it again.
  debug.DrawDebugPanel();
  EXPECT_FALSE(debug.panel->activeSelf());
  debug.DrawDebugPanel();
  EXPECT_TRUE(debug.panel->activeSelf());
}

}  // namespace
}  // namespace gw
