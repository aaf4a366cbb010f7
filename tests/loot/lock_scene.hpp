/*
 * Assembles a playable lock panel and a safe in the world, and gives tests a way to turn the rings
 * as a finger would. The constructor builds each object inactive, wires it, and then wakes it,
 * leaving the panel and the reward hidden. A drag moves a ring with its icons past a sensor that
 * stays put, physics tells the sensor which icon it touches, and the release lets the game judge
 * the result. The hero starts away from the safe, so no game begins until a test starts one or
 * moves him.
 */
#pragma once

// The lock panel: three rings of 8, 7 and 6 icons around the panel's centre, one
// sensor per ring straight above the centre, the open button and the reward panel,
// and a safe with its trigger and model; on the menu scene (player state, counters,
// sounds).

#include <cmath>
#include <memory>
#include <string>

#include "core/contracts/rewarded_ads.hpp"
#include "loot/lockpick_minigame.hpp"
#include "loot/lockpick_sensor.hpp"
#include "loot/lockpick_trigger.hpp"
#include "loot/rotate_circle.hpp"
#include "loot/safebox.hpp"
#include "menu/menu_scene.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/world_fixture.hpp"

namespace gw::test {

class LockTest : public WorldTest {
 protected:
  static constexpr Vec2 kCentre{540, 960};

  LockTest() {
    menu = std::make_unique<MenuScene>(world);
    menu->audio->showReward = AudioClip("showReward", 0.5f);
    Scene& s = scene();
    GameObject& host = s.Create("Lockpick");
    // Kept inactive while icons, rings and sensors are filled in, so the game wakes with complete
    // lists.
    host.SetActive(false);
    game = &host.AddComponent<LockpickMinigame>();
    game->icons = {Sprite{"skull"}, Sprite{"key"}, Sprite{"gem"}, Sprite{"coin"}};
    game->Angulo = {90, 90, 90};
    game->Radio = {300, 220, 140};
    game->lockpickLoot = {100, 20, 5};
    GameObject& panel = s.Create("LockPanel");
    panel.transform().SetPosition(Vec3{kCentre.x, kCentre.y, 0});
    game->panel = panel;
    // The order of the rings is shared: index r picks the ring's count, radius, image and sensor
    // alike.
    const int counts[] = {8, 7, 6};
    for (int r = 0; r < 3; ++r) {
      GameObject& ring = s.Create("Ring" + std::to_string(r), &panel.transform());
      // The square reaches 30 past the circle of icon centres, enough to cover icons of radius 25:
      // for radius 300 it is 660 wide.
      ring.AddComponent<RectTransform>().sizeDelta =
          Vec2{2 * game->Radio[r] + 60, 2 * game->Radio[r] + 60};
      game->circulos.emplace_back(&ring.AddComponent<Image>());
      ring.AddComponent<RotateCircle>();
      for (int i = 0; i < counts[r]; ++i) {
        GameObject& icon = s.Create("Icon", &ring.transform());
        icon.AddComponent<Image>();
        icon.AddComponent<CircleCollider2D>().radius = 25;
      }
      GameObject& sensor = s.Create("Sensor" + std::to_string(r), &panel.transform());
      // A child of the panel and not of the ring, so it keeps its place at 90 degrees while the
      // icons turn beneath it.
      sensor.transform().localPosition = Vec3{0, game->Radio[r], 0};
      auto& area = sensor.AddComponent<CircleCollider2D>();
      area.radius = 10;
      area.isTrigger = true;
      game->sensores.emplace_back(&sensor.AddComponent<LockpickSensor>());
    }
    game->openButton = s.Create("OpenButton", &panel.transform()).AddComponent<Button>();
    game->audioSource = panel.AddComponent<AudioSource>();
    game->openedSound = AudioClip("opened", 0.5f);
    game->lockpickingSound = AudioClip("picking", 0.2f);
    GameObject& rewardPanel = s.Create("RewardPanel");
    game->reward.panel = rewardPanel;
    game->reward.titleTMP = s.Create("Title", &rewardPanel.transform()).AddComponent<Text>();
    game->reward.dinerosTMP = s.Create("Dineros", &rewardPanel.transform()).AddComponent<Text>();
    game->reward.orbesTMP = s.Create("Orbes", &rewardPanel.transform()).AddComponent<Text>();
    game->reward.shardsTMP = s.Create("Shards", &rewardPanel.transform()).AddComponent<Text>();
    game->reward.claimButtonsPanel = s.Create("ClaimButtons", &rewardPanel.transform());
    game->reward.acceptButtonPanel = s.Create("AcceptButtons", &rewardPanel.transform());
    rewardPanel.SetActive(false);
    panel.SetActive(false);
    host.SetActive(true);

    GameObject& safe = s.Create("Safe");
    safe.SetActive(false);
    safe.transform().SetPosition(Vec3{0, 0, 20});
    safebox = &safe.AddComponent<Safebox>();
    safebox->animator = safe.AddComponent<Animator>();
    GameObject& trigger = s.Create("SafeTrigger", &safe.transform());
    auto& box = trigger.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3{3, 3, 3};
    trigger.AddComponent<LockpickTrigger>().safebox = *safebox;
    safebox->trigger = trigger;
    safebox->model = s.Create("SafeModel", &safe.transform());
    safe.SetActive(true);
    hero = s.Find("Protagonista");
    // The safe's trigger spans z from 18.5 to 21.5, so a test starts the game through it by moving
    // the hero to z = 20, and leaves it by moving him back here.
    hero->transform().SetPosition(Vec3{0, 0, -20});
    hero->AddComponent<CapsuleCollider>().center = Vec3{0, 1, 0};
    hero->AddComponent<Rigidbody>().isKinematic = true;
    Frame();
  }

  // Angles (degrees) of a ring's icons around the ring's centre.
  std::vector<float> Angles(int ring) {
    // Local positions leave out the ring's own turn, so the result is the layout and not where the
    // icons stand after a drag. atan2 gives angles from -180 to 180; compare them modulo 360.
    std::vector<float> out;
    for (Image* icon : game->SetArray(*game->circulos[ring])) {
      const Vec3 p = icon->transform().localPosition;
      out.push_back(std::atan2(p.y, p.x) * kRad2Deg);
    }
    return out;
  }
  // A drag on a ring along its rim by degrees, in steps, then the release a few
  // physics steps later (the sensors see the ring's new place in the physics step).
  void Turn(int ring, float degrees, bool release = true) {
    // With release false the pointer stays down, and the caller has to send the PointerUp itself.
    GameObject& r = game->circulos[ring]->gameObject();
    const float radius = game->Radio[ring];
    auto at = [&](float a) {
      return Vec2{kCentre.x + std::cos(a * kDeg2Rad) * radius,
                  kCentre.y + std::sin(a * kDeg2Rad) * radius};
    };
    ui::PointerDown(r, at(0));
    // No step is longer than 30 degrees: 100 degrees become four steps of 25. A turn of 0 still
    // makes one step, so the press, drag and release all happen.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) / 30.f)));
    for (int i = 1; i <= steps; ++i) {
      ui::Drag(r, at(degrees * static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    // These frames must come before the release, which judges by what the sensors last touched.
    Frames(3);
    if (release) ui::PointerUp(r, at(degrees));
  }
  void Solve() {
    // SolvingTurn is empty when a ring doesn't show the target, and it is dereferenced unchecked,
    // so call this only after the game has laid out its icons.
    for (int ring = 0; ring < 3; ++ring) Turn(ring, *game->SolvingTurn(ring));
  }

  std::unique_ptr<MenuScene> menu;
  LockpickMinigame* game = nullptr;
  Safebox* safebox = nullptr;
  GameObject* hero = nullptr;
};

}  // namespace gw::test
