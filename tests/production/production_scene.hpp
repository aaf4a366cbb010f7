/*
 * Builds the fixture that the production tests share: the constructor assembles a HousingSystem
 * with its whole panel by hand, and the helpers then add stations, move a hero between them or
 * read labels back. A test adds a Station, lets a frame pass, then either calls Open directly or
 * calls HeroBody once and MoveHero to reach the panel through the trigger boxes. The wall clock
 * starts at a fixed noon, so stamps can be written as absolute times with a known number of hours
 * between.
 */
#pragma once

// The home base for the production tests: the menu scene (player state, counters,
// sound bank, save requester), the housing system with its table panel and eight
// table records, and stations with overlays inside the base volume.

#include <memory>
#include <string>
#include <vector>

#include "core/contracts/production_tables.hpp"
#include "core/contracts/rewarded_ads.hpp"
#include "menu/menu_scene.hpp"
#include "platform/physics/physics.hpp"
#include "production/activador_mesas.hpp"
#include "production/housing_system.hpp"
#include "production/mesa_produccion.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {

class ProductionTest : public WorldTest {
 protected:
  ProductionTest() {
    world.manualClock()->Set({2025, 6, 1, 12, 0, 0});
    menu = std::make_unique<MenuScene>(world);
    Scene& s = scene();
    GameObject& host = s.Create("HousingSystem");
    // Inactive until the views and tables below are filled, so that the system finds them in place
    // when the host is activated at the end.
    host.SetActive(false);
    housing = &host.AddComponent<HousingSystem>();
    SharedVariablesMesa& v = housing->sharedVariables;
    v.maxAccumulatedHours = {4, 4, 4, 4, 4, 4};
    // Both lists are read at the tier being reached: a table going from 2 to 3 needs 8 h, and one
    // video takes off 3 h, leaving 5.
    v.UpgradeHours = {0, 2, 4, 8, 16, 24};
    v.hoursPerAdd = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 8; ++i) v.icon.push_back(Sprite{"icon" + std::to_string(i)});
    v.tierColor = std::vector<Color>(6, Color::white());
    GameObject& canvas = s.Create("TablePanel");
    auto label = [&](const char* name) {
      return Ref<Text>(s.Create(name, &canvas.transform()).AddComponent<Text>());
    };
    auto button = [&](const char* name) {
      return Ref<Button>(s.Create(name, &canvas.transform()).AddComponent<Button>());
    };
    auto panel = [&](const char* name) {
      return Ref<GameObject>(s.Create(name, &canvas.transform()));
    };
    // The braces fill members by position, so two swapped labels would still compile and the tests
    // would read the wrong text.
    v.generalPanel = {panel("General"), panel("TierBG"), label("Name"), label("Tier")};
    v.productionPanel.panel = panel("Production");
    v.productionPanel.productionFilledText = label("Filled");
    v.productionPanel.productionAmountText = label("Rate");
    v.productionPanel.slider = s.Create("Slider", &canvas.transform()).AddComponent<Slider>();
    v.productionPanel.button = button("Collect");
    v.unlockPanel.panel = panel("Unlock");
    v.unlockPanel.button = button("Buy");
    v.unlockPanel.unlockCostAmountText = label("UnlockCost");
    v.upgradePanel = {panel("Upgrade"),
                      label("NextTier"),
                      label("NextProd"),
                      label("NextCost"),
                      label("NextTime"),
                      label("UpgradeLabel"),
                      {},
                      button("UpgradeButton")};
    v.upgradingPanel = {panel("Upgrading"), label("Remaining"),   label("OrbCost"),
                        label("PerAd"),     label("FinishLabel"), label("ReduceLabel"),
                        button("FinishNow")};
    v.claimPanel = {
        panel("Claim"), label("ClaimTitle"), label("ClaimAmount"), label("ClaimAccept"), {}};
    // Hidden at the start, so a panel found shown later was opened by the code under test.
    for (GameObject* g :
         {v.productionPanel.panel.get(), v.unlockPanel.panel.get(), v.upgradePanel.panel.get(),
          v.upgradingPanel.panel.get(), v.claimPanel.panel.get(), v.generalPanel.panel.get()})
      g->SetActive(false);
    housing->mesa.resize(8);
    for (int i = 0; i < 8; ++i) {
      // At tier 0 this gives 10 an hour, capped at 4 h × 10 = 40; table 0 has its own fixed rates
      // instead.
      housing->mesa[i].productionBase = 10;
      housing->mesa[i].orbCostUnlock = 50;
      housing->mesa[i].costBase = 1000;
      housing->mesa[i].maxProduction = 40;  // the scene's value until the panel recomputes it
    }
    host.SetActive(true);
  }

  // A station for table id with its overlay and trigger box at x.
  MesaProduccion& Station(int id, float x, Transform* parent = nullptr) {
    GameObject& g = scene().Create("Mesa" + std::to_string(id), parent);
    g.SetActive(false);
    g.transform().SetPosition(Vec3{x, 0, 0});
    auto& box = g.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Reaches 1 to each side of x, so stations closer than 2 apart overlap.
    box.size = Vec3{2, 2, 2};
    MesaProduccion& m = g.AddComponent<MesaProduccion>();
    m.ID = id;
    m.overlayGraphics.nameText = scene().Create("OverlayName", &g.transform()).AddComponent<Text>();
    m.overlayGraphics.ProductionText =
        scene().Create("OverlayText", &g.transform()).AddComponent<Text>();
    m.overlayGraphics.icon =
        scene().Create("OverlayIcon", &g.transform()).AddComponent<SpriteRenderer>();
    g.SetActive(true);
    return m;
  }
  // A body for the hero so that station volumes see it.
  void HeroBody() {
    GameObject* hero = scene().Find("Protagonista");
    hero->AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
    // Kinematic, so the hero stays where MoveHero puts him instead of falling.
    hero->AddComponent<Rigidbody>().isKinematic = true;
    hero->transform().SetPosition(Vec3{0, 0, -50});
  }
  void MoveHero(Vec3 to) {
    // A jump, not a walk: stations between the two positions are not entered. The frames let the
    // trigger events arrive.
    scene().Find("Protagonista")->transform().SetPosition(to);
    Frames(3);
  }
  // Opens the panel of a station without walking (curMesa and ShowPanel).
  void Open(MesaProduccion& m) { m.OpenPanel(true); }
  // Stamps are negative 64-bit numbers, but their differences still measure time: one hour is
  // 36'000'000'000 ticks.
  std::int64_t Packed(LocalDateTime t) { return PackLocalDate(t, 0); }
  // An unassigned label yields a text that fails the comparison instead of dereferencing an empty
  // reference.
  std::string Text_(const Ref<Text>& t) { return t ? t->text : "<none>"; }
  bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
  PlayerInventory& player() { return *menu->player; }
  SharedVariablesMesa& v() { return housing->sharedVariables; }

  std::unique_ptr<MenuScene> menu;
  HousingSystem* housing = nullptr;
};

}  // namespace gw::test
