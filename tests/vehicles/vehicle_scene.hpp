/*
 * Assembles the scene that the vehicle tests share and hands them pointers to its main parts.
 * SetUp works from the outside in: audio, money display and menu first, then the hero with his
 * inventory and bodies, then the movement rig, the driving mode and finally the car. The order
 * matters because the rig and the driving mode are both built around a hero object that must
 * already exist. Derived fixtures call this SetUp before adding their own objects.
 */
#pragma once

// The hero on flat ground with his movement rig, the driving mode, a player state
// with two models (a body renderer each, under the hero's first child "Armature"),
// the money display and the save requester, and a parked car 3 units to his right
// (facing +z) within reach of the car detector.

#include "core/contracts/vehicle_damage.hpp"
#include "core/save_game.hpp"
#include "core/skin_renderer.hpp"
#include "hero/hero_scene.hpp"
#include "menu/dineros_counter.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/mesh_renderer.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/car_user_control.hpp"
#include "police/car_detector.hpp"
#include "vehicles/car_damage_effects.hpp"
#include "vehicles/display_car.hpp"
#include "vehicles/garage_system.hpp"
#include "vehicles/garage_trigger.hpp"
#include "vehicles/modo_conduccion.hpp"
#include "vehicles/vehicle_rig.hpp"

namespace gw::test {

class VehicleScene : public HeroScene {
 protected:
  void SetUp() override {
    GameObject& manager = scene().Create("GameManager");
    manager.AddComponent<SaveGame>();
    GameObject& audioHost = scene().Create("InterfaceAudio");
    auto& source = audioHost.AddComponent<AudioSource>();
    // Nothing plays by itself, so the clip a test finds on the source was started by the code
    // under test.
    source.playOnAwake = false;
    audio = &audioHost.AddComponent<InventarioAudio>();
    audio->audioSource = source;
    audio->button = AudioClip("button", 0.2f);
    audio->error = AudioClip("error", 0.2f);
    audio->comprar = AudioClip("comprar", 0.2f);
    GameObject& hud = scene().Create("HUD");
    counter = &hud.AddComponent<DinerosCounter>();
    counter->DinerosText =
        scene().Create("DinerosCounterText", &hud.transform()).AddComponent<Text>();
    GameObject& window = scene().Create("MainMenu");
    window.SetActive(false);
    menu = &window.AddComponent<MenuManager>();
    // One activation with the component already attached lets the menu go through its start-up,
    // after which it is hidden again.
    window.SetActive(true);
    window.SetActive(false);

    GameObject& hero = scene().Create("Protagonista", Tag{"Player"}, Layer{kLayerPlayer});
    items = &hero.AddComponent<ItemManager>();
    items->inventory = hero.AddComponent<Inventory>();
    // The inventory inherited from the base fixture is removed before the pointer is overwritten,
    // leaving the one on the hero as the only one that tests and ItemManager use.
    scene().Destroy(inventory->gameObject());
    inventory = &hero.AddComponent<PlayerInventory>();
    items->playerInventory = *inventory;
    // The first model has two skin entries and the second has one.
    inventory->model = {Model{{ModelSkins{}, ModelSkins{}}}, Model{{ModelSkins{}}}};
    // Created before the rig is built, so it stays the hero's first child whatever Build adds.
    GameObject& armature = scene().Create("Armature", &hero.transform());
    bodies = {&scene().Create("Model0", &armature.transform()).AddComponent<SkinRenderer>(),
              &scene().Create("Model1", &armature.transform()).AddComponent<SkinRenderer>()};
    HeroRigOptions o;
    o.hero = &hero;
    Build(o);
    rigDriving = BuildDrivingMode(scene(), hero);
    driving = rigDriving.driving.get();
    // Same order as the inventory's models: index 0 is Model0, index 1 is Model1.
    driving->modelosPlayer = {bodies[0], bodies[1]};
    car = &Car("ParkedCar", Vec3{3, 0.76f, 0});
    Frames(5);
  }

  // The options are taken by value, so setting the name leaves the caller's copy unchanged.
  GameObject& Car(const std::string& name, Vec3 at, CarOptions o = {}) {
    o.name = name;
    GameObject& c = BuildCar(scene(), o);
    c.transform().SetPosition(at);
    return c;
  }
  DestructibleHealth& Health(GameObject& c) {
    return *c.GetComponentInChildren<DestructibleHealth>();
  }
  // The result is dereferenced unchecked, so the car must have a direct child with exactly this
  // name.
  GameObject& Explosion(GameObject& c) {
    return c.transform().Find("Explosion system")->gameObject();
  }
  bool DriveButton() { return rigDriving.driveButton->activeSelf(); }
  int Count(const std::string& name) {
    int n = 0;
    // Empty slots and objects already marked for destruction are left out, so a car replaced in
    // the same frame is not counted twice.
    for (GameObject* g : scene().objects())
      if (g && g->name == name && !g->destroyPending()) ++n;
    return n;
  }

  // These pointers do not own anything; the scene does, and they are valid only while their
  // objects live in it.
  InventarioAudio* audio = nullptr;
  DinerosCounter* counter = nullptr;
  MenuManager* menu = nullptr;
  ItemManager* items = nullptr;
  std::vector<SkinRenderer*> bodies;
  DrivingRig rigDriving;
  ModoConduccion* driving = nullptr;
  GameObject* car = nullptr;
};

}  // namespace gw::test
