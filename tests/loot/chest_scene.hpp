#pragma once

// A chest spawner over a row of spawn points with the three chest templates, its
// loot table and the loot window, on the menu scene (player state, counters, sounds).

#include <memory>
#include <string>

#include "loot/cofre_loot.hpp"
#include "loot/spawn_cofres.hpp"
#include "menu/menu_scene.hpp"
#include "platform/physics/physics.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {

class ChestTest : public WorldTest {
 protected:
  // A spawner with `points` spawn points (its own transform counts as one).
  SpawnCofres& Spawner(int points) {
    menu = std::make_unique<MenuScene>(world);
    menu->audio->showReward = AudioClip("showReward", 0.5f);
    Scene& s = scene();
    GameObject& templates = s.Create("ChestTemplates");
    templates.SetActive(false);
    GameObject& root = s.Create("ChestSpawner");
    root.SetActive(false);
    SpawnCofres& sc = root.AddComponent<SpawnCofres>();
    for (int i = 0; i < points - 1; ++i)
      s.Create("Point" + std::to_string(i), &root.transform())
          .transform()
          .SetPosition(Vec3{5.f * i, 0, 10});
    for (int k = 0; k < 3; ++k) {
      GameObject& t = s.Create("Chest" + std::to_string(k), &templates.transform());
      auto& box = t.AddComponent<BoxCollider>();
      box.isTrigger = true;
      t.AddComponent<CofreLoot>();
      t.AddComponent<CofreOpenTrigger>().cofreID = k;
      sc.cofres.emplace_back(&t);
    }
    Loot common;
    common.Dineros = 100;
    common.Orbes = 20;
    sc.lootTable = {common, common, common};
    GameObject& window = s.Create("LootWindow");
    sc.lootWindow.panel = window;
    sc.lootWindow.chestText = s.Create("ChestText", &window.transform()).AddComponent<Text>();
    LootWindowItem* rows[] = {&sc.lootWindow.Dineros, &sc.lootWindow.Orbes,
                              &sc.lootWindow.Pistola, &sc.lootWindow.Smg,
                              &sc.lootWindow.Rifle,   &sc.lootWindow.Escopeta,
                              &sc.lootWindow.Sniper,  &sc.lootWindow.Misiles,
                              &sc.lootWindow.Medikit, &sc.lootWindow.Shards};
    for (LootWindowItem* r : rows) {
      GameObject& row = s.Create("Row", &window.transform());
      r->panel = row;
      r->TMP = s.Create("Amount", &row.transform()).AddComponent<Text>();
    }
    window.SetActive(false);
    menu->player->lootWindow = window;
    root.SetActive(true);
    spawner = &sc;
    return sc;
  }
  // The placed chests, in scene order.
  std::vector<CofreLoot*> Chests() {
    std::vector<CofreLoot*> out;
    for (CofreLoot* c : scene().FindObjectsOfType<CofreLoot>())
      if (c->gameObject().transform().parent() &&
          c->gameObject().transform().parent()->gameObject().name != "ChestTemplates")
        out.push_back(c);
    return out;
  }
  // Scripted factors for one roll: money, orbs, six ammunition kinds, shards.
  void Script(float money, float orbs, float shards = 1.f) {
    world.random().ScriptFloats({money, orbs, 1, 1, 1, 1, 1, 1, shards});
  }

  std::unique_ptr<MenuScene> menu;
  SpawnCofres* spawner = nullptr;
};

}  // namespace gw::test
