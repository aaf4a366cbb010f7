/*
 * Builds a small world in which the notice panel can drop pickups near a car on a kerb while the
 * hero stands out of reach. The constructor wires the templates and limits into the panel before
 * the panel wakes, then runs one frame. Tests drop an item through the panel, advance by frames or
 * physics steps, and look at the pickups that are active.
 */
#pragma once

// Pickups and their notices: the menu scene's hero with a body and health, the object
// pool, the notice panel with its pickup and notice templates, a static kerb and a
// car tagged as an obstacle.

#include <memory>
#include <string>

#include "core/contracts/loot_panel.hpp"
#include "hero/object_pool.hpp"
#include "loot/item_loot_prefab.hpp"
#include "loot/loot_incoming_panel.hpp"
#include "loot/loot_item.hpp"
#include "menu/menu_scene.hpp"
#include "platform/kit/health_controller.hpp"
#include "platform/physics/physics.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {

class DropTest : public WorldTest {
 protected:
  DropTest() {
    menu = std::make_unique<MenuScene>(world);
    Scene& s = scene();
    s.Create("Pool").AddComponent<ObjectPool>();
    hero = s.Find("Protagonista");
    // The kerb reaches from -10 to 10 in z, so the hero starts well off it and touches no pickup
    // until a test moves him.
    hero->transform().SetPosition(Vec3{0, 0, -30});
    hero->AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
    hero->AddComponent<Rigidbody>().isKinematic = true;
    health = &hero->AddComponent<HealthController>();
    health->maxHealth = 500;
    health->ResetHealth(100);

    GameObject& templates = s.Create("Templates");
    templates.SetActive(false);
    GameObject& pickup = MakeLootItemTemplate(s, templates.transform(), 0.8f);
    GameObject& line = s.Create("Notice", &templates.transform());
    ItemLootPrefab& notice = line.AddComponent<ItemLootPrefab>();
    line.AddComponent<IncomingLootPrefab>();
    notice.amountTMP = line.AddComponent<Text>();

    GameObject& panelObject = s.Create("LootIncoming");
    // Inactive until its fields are set, so the panel's start-up code finds them filled.
    panelObject.SetActive(false);
    panel = &panelObject.AddComponent<LootIncomingPanel>();
    panel->LootItemPrefab = pickup;
    panel->TextLootIncomingPrefab = line;
    panel->content = s.Create("Content", &panelObject.transform());
    panel->tagObstacles = {"Car", "Player"};
    panel->avgDineros = 20;
    panel->avgAmmo = {30, 30, 30, 30, 30, 30};
    panelObject.SetActive(true);

    GameObject& kerb = s.Create("Kerb");
    kerb.isStatic = true;
    // Half its height below zero, which puts the top face at y = 0.
    kerb.transform().SetPosition(Vec3{0, -0.5f, 0});
    kerb.AddComponent<BoxCollider>().size = Vec3{20, 1, 20};
    car = &s.Create("Car", Tag{"Car"}, Layer{0});
    car->transform().SetPosition(Vec3{0, 1, 0});
    car->AddComponent<BoxCollider>().size = Vec3{2, 1.5f, 4};
    Frame();
  }

  // The pickups out of the pool now.
  std::vector<LootItem*> Out() {
    std::vector<LootItem*> out;
    for (LootItem* i : scene().FindObjectsOfType<LootItem>()) out.push_back(i);
    return out;
  }
  // Needs a world with no other pickup out: the one active item found is taken to be the new one.
  LootItem& Drop(int id, Vec3 at) {
    panel->CreateItemLoot(id, at);
    auto out = Out();
    EXPECT_EQ(out.size(), 1u);
    return *out.front();
  }
  // One frame as long as a fixed step, so physics advances by a single step.
  void Step() { Frame(world.time().fixedDeltaTime); }

  std::unique_ptr<MenuScene> menu;
  GameObject* hero = nullptr;
  HealthController* health = nullptr;
  LootIncomingPanel* panel = nullptr;
  GameObject* car = nullptr;
};

}  // namespace gw::test
