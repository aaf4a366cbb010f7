/*
 * Moves the hero between walking and driving by switching input, cameras, tags, body and interface
 * together. Awake publishes the links through which other code offers a car, enters, exits and
 * reports damage. EnterCar takes the car held in the car field and ExitCar reverses its changes,
 * so a switch added to one needs its counterpart in the other. The fields isDriving and car hold
 * the state between them; LateUpdate forces an exit when the car is about to go. CheckHealth uses
 * the tags and layers set on entry to decide whose health counts.
 */
#include "vehicles/modo_conduccion.hpp"

#include "core/contracts/aiming.hpp"
#include "core/contracts/driving.hpp"
#include "core/contracts/vehicle_damage.hpp"
#include "core/skin_renderer.hpp"
#include "hero/balanceo_system.hpp"
#include "hero/hook_system.hpp"
#include "menu/menu_access.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "platform/settings.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/car_user_control.hpp"
#include "platform/vehicle/traffic_car.hpp"
#include "platform/world.hpp"
#include "police/car_detector.hpp"
#include "vehicles/car_damage_effects.hpp"
#include "vehicles/display_car.hpp"
#include "vehicles/garage_system.hpp"
#include "vehicles/garage_trigger.hpp"
#include "vehicles/skin_motos.hpp"

namespace gw {
namespace {

constexpr const char* kExplosionSystem = "Explosion system";
constexpr int kCarLayer = 25;
constexpr int kPlayerLayer = 8;
// The map marker's turn above the hero or the car: it looks down, north up.
const Quat kMarkerRotation{0.5f, 0.5f, -0.5f, 0.5f};  // w, x, y, z

GameObject* ExplosionSystem(GameObject& car) {
  Transform* t = car.transform().Find(kExplosionSystem);
  return t ? &t->gameObject() : nullptr;
}

// Any of the four driving buttons counts, which lets Nudge give way to the player in every
// direction.
bool CarButtonHeld(const Input& input) {
  return input.GetButton("CarLeft") || input.GetButton("CarRight") || input.GetButton("CarFwd") ||
         input.GetButton("CarBwd");
}

}  // namespace

void ModoConduccion::Awake() {
  instance = this;
  EnterCarInput = scene().Find("Conducir");
  CrossHair = scene().Find("NoWeaponCrossAir");
  if (auto* detector = gameObject().GetComponentInChildren<CarDetector>(true))
    carDetector = detector->gameObject();
  Driving& driving = Driving::Of(world());
  // The links look the instance up on each call instead of capturing this, so they do nothing or
  // answer false after OnDestroy.
  driving.isDriving = [] {
    return ModoConduccion::instance && ModoConduccion::instance->isDriving;
  };
  driving.carNear = [] { return ModoConduccion::instance && ModoConduccion::instance->car; };
  driving.enterCar = [] {
    if (ModoConduccion* m = ModoConduccion::instance) m->EnterCar();
  };
  driving.exitCar = [] {
    if (ModoConduccion* m = ModoConduccion::instance) m->ExitCar();
  };
  driving.setCar = [](GameObject* near) {
    ModoConduccion* m = ModoConduccion::instance;
    // While driving, an offer or a null from the detector is ignored; otherwise it would replace
    // the car that ExitCar has to restore.
    if (!m || m->isDriving) return;
    // The detector never offers police cars, bodiless parts or wrecks.
    m->car = near && CanEnter(*near) ? near : nullptr;
  };
  VehicleDamage::Of(world()).checkCarDamage = [](GameObject& unit) {
    // The search widens step by step: the hit object, then its parents, then everything under the
    // car's root. The last step finds a component on a sibling branch of the part that was hit.
    auto* effects = unit.GetComponent<CarDamageEffects>();
    if (!effects) effects = unit.GetComponentInParent<CarDamageEffects>();
    if (!effects)
      effects = CarDamageEffects::CarRoot(unit).GetComponentInChildren<CarDamageEffects>();
    if (effects) effects->CheckDamage();
  };
}

void ModoConduccion::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ModoConduccion::Start() {
  shooterMeleeInput = GetComponent<ThirdPersonInput>();
  player_RB = GetComponent<Rigidbody>();
  capsuleCollider = GetComponent<CapsuleCollider>();
  if (Camera* cam = Camera::main(scene())) kitCamera = cam->gameObject();
  if (Transform* icon = transform().Find("MinimapIcon")) {
    // The original parent is remembered because EnterCar moves the marker to the car and ExitCar
    // has to put it back.
    minimapIcon.trans = icon->gameObject();
    minimapIcon.parent = icon->parent() ? &icon->parent()->gameObject() : nullptr;
  }
  Player_GO = gameObject();
  if (transform().childCount() > 0) armature = transform().GetChild(0).gameObject();
}

void ModoConduccion::Update() {
  if (EnterCarInput) EnterCarInput->SetActive(car.get() != nullptr);
}

void ModoConduccion::LateUpdate() {
  // The hero rides as a child of the car: destroying the car would take him along.
  if (isDriving && (!car || car->destroyPending())) ExitCar();
}

bool ModoConduccion::CanEnter(GameObject& candidate) {
  if (candidate.CompareTag("Enemy") || !candidate.GetComponent<Rigidbody>()) return false;
  // A car without destructible health can be entered; one whose health is dead cannot.
  auto* health = candidate.GetComponentInChildren<DestructibleHealth>(true);
  return !(health && health->isDead());
}

// The stored value is multiplied by 250, so the default of 2 gives a far plane of 500 units.
float ModoConduccion::FarClip() const {
  // Until the options exist the view distance is the stored "CamView" (2 when absent).
  return world().settings().GetFloat("CamView", 2.f) * 250.f;
}

void ModoConduccion::SetCanvasControls(bool driving) {
  if (carControls) carControls->SetVisible(driving);
  if (playerControls) playerControls->SetVisible(!driving);
}

void ModoConduccion::DrawOtrosVisuales(bool value) {
  for (const Ref<SkinRenderer>& r : otrosVisuales)
    if (r) r->enabled = value;
}

void ModoConduccion::EnterCar() {
  // The car is tested again here because it may have died since it was offered.
  if (isDriving || !car || !CanEnter(*car)) return;
  GameObject& c = *car;
  // A zip or a swing still running would undo the locks and the freeze below when it
  // ends, and would fight the car for the hero's body.
  if (HookSystem* hook = HookSystem::instance; hook && hook->isHooking) hook->StopHooking(true);
  if (BalanceoSystem* swing = BalanceoSystem::instance; swing && swing->balanceando)
    swing->Balancearse(false);
  if (GarageSystem* garage = GarageSystem::instance) garage->ShowGaragePanel(false);

  if (shooterMeleeInput) shooterMeleeInput->SetLockAllInput(true);
  Call(Aiming::Of(world()).apuntar, false);
  // The detector and the garage volume stay off for the whole ride; ExitCar turns both on again.
  if (carDetector) carDetector->SetActive(false);
  if (GarageTrigger* trigger = GarageTrigger::instance) trigger->isEnabled(false);
  SetCanvasControls(true);
  if (carAudioSource) {
    carAudioSource->clip = enterCarClip;
    if (!carAudioSource->isPlaying()) carAudioSource->Play();
  }

  // Set before the remaining steps, so that code asking through the driving link from here on sees
  // the hero as a driver.
  isDriving = true;
  // The "Player" tag on the car and layer 8 on its explosion object are what CheckHealth looks for
  // when the car is hit.
  c.tag = "Player";
  rbCar = c.GetComponent<Rigidbody>();
  if (GameObject* ex = ExplosionSystem(c)) {
    ex->tag = "Player";
    ex->SetLayer(kPlayerLayer);
  }
  DrawOtrosVisuales(false);
  if (minimapIcon.trans) {
    // The marker is placed afresh in the car's local space, five units above its origin.
    minimapIcon.trans->transform().SetParent(&c.transform(), false);
    minimapIcon.trans->transform().localPosition = Vec3{0, 5, 0};
    minimapIcon.trans->transform().localRotation = kMarkerRotation;
  }
  if (auto* traffic = c.GetComponent<TrafficCar>()) {
    // The pending move call is cancelled before the traffic component is destroyed, so that it no
    // longer steers against the player.
    traffic->CancelInvoke(TrafficCar::kMoveCall);
    scene().Destroy(*traffic);
  }
  auto* controller = c.GetComponent<CarController>();
  if (DisplayCar* banner = DisplayCar::instance)
    banner->SetCarTexts(controller ? controller->Marca : "", controller ? controller->Modelo : "",
                        false);
  if (auto* control = c.GetComponent<CarUserControl>()) {
    // A motorbike's rider wears the hero's current model and skin.
    if (control->driver)
      if (auto* rider = control->driver->GetComponentInChildren<SkinRenderer>(true))
        if (PlayerInventory* p = PlayerInventory::Current();
            p && p->curModel >= 0 && p->curModel < static_cast<int>(p->modelGameObject.size())) {
          // Both the model and the skin index are checked against their lists; with either out of
          // range the rider keeps its present material.
          const auto& materials =
              p->modelGameObject[static_cast<std::size_t>(p->curModel)].material;
          if (p->curSkin >= 0 && p->curSkin < static_cast<int>(materials.size()))
            rider->material = materials[static_cast<std::size_t>(p->curSkin)];
        }
    control->SetEnabled(true);
    control->driving = true;
  }
  if (CrossHair) CrossHair->SetActive(false);
  // A nudge left from an earlier ride is stopped first, so two never push the same car.
  if (nudge_) StopSequence(nudge_);
  nudge_ = StartSequence(Nudge());

  // Detaching makes the car its own root, so CheckHealth reaches the car by going to the root of
  // the tagged object, even if it finds the hero, who becomes the car's child below.
  c.transform().SetParent(nullptr);
  // The hero's collider goes off before he is placed at the car's position, where the two bodies
  // would otherwise push each other apart.
  if (capsuleCollider) capsuleCollider->SetEnabled(false);
  transform().SetParent(&c.transform());
  transform().SetPosition(c.transform().position());
  PlayerInventory* p = PlayerInventory::Current();
  const int model = p ? p->curModel : 0;
  // The hidden renderer is remembered by reference, since curModel may name another model by the
  // time of the exit.
  hiddenBody_ = nullptr;
  if (model >= 0 && model < static_cast<int>(modelosPlayer.size()) &&
      modelosPlayer[static_cast<std::size_t>(model)]) {
    hiddenBody_ = modelosPlayer[static_cast<std::size_t>(model)];
    hiddenBody_->enabled = false;
  }
  if (armature) armature->SetActive(false);
  if (player_RB) {
    // The speed is cleared before the freeze so that no old motion is left in the body while it
    // rides along.
    player_RB->velocity = Vec3{0, 0, 0};
    player_RB->constraints = RigidbodyConstraints::FreezeAll;
  }

  if (Transform* pos = c.transform().Find("CameraPos")) cameraPos = pos->gameObject();
  if (CamParentPrefab && cameraPos) {
    // The rig is created under the camera point and then moved up to that point's parent, which
    // makes the two siblings.
    GameObject& rig = scene().Instantiate(*CamParentPrefab, cameraPos->transform().position(),
                                          transform().rotation(), &cameraPos->transform());
    rig.transform().SetParent(cameraPos->transform().parent());
    CamParent = rig;
    if (rig.transform().childCount() > 0) {
      GameObject& camObject = rig.transform().GetChild(0).gameObject();
      if (auto* cam = camObject.GetComponent<Camera>()) {
        cam->farClipPlane = FarClip();
        // The car camera takes over the walking camera's culling mask, so both draw the same
        // layers.
        if (kitCamera)
          if (auto* kit = kitCamera->GetComponent<Camera>()) cam->cullingMask = kit->cullingMask;
      }
      // The camera object inside the rig also takes the camera point's local position, in addition
      // to the rig's own placement.
      camObject.transform().localPosition = cameraPos->transform().localPosition;
    }
    rig.SetActive(true);
  }
  // The walking camera is switched off last, after its mask has been copied and the car's rig is
  // active.
  if (kitCamera) kitCamera->SetActive(false);
}

// Gets a car that stands still moving (backwards) so that it answers its controls at
// once; it ends as soon as the car moves faster than 0.025 units per second, or once
// the player holds a car button (a blocked car would otherwise be held back by it).
Sequence ModoConduccion::Nudge() {
  for (;;) {
    // Car and body are tested on each frame, because either can disappear while the sequence
    // waits.
    if (!rbCar || !car) co_return;
    if (Magnitude(rbCar->velocity) > 0.025f || CarButtonHeld(world().input())) co_return;
    if (auto* controller = car->GetComponent<CarController>()) controller->Move(0, -1, -1, 0);
    co_await NextFrame{};
  }
}

void ModoConduccion::ExitCar() {
  // The blow-up, LateUpdate and the exit link can all ask for an exit; after the first one the
  // others do nothing.
  if (!isDriving) return;
  if (nudge_) StopSequence(nudge_);
  nudge_ = {};
  if (carDetector) carDetector->SetActive(true);
  if (GarageTrigger* trigger = GarageTrigger::instance) trigger->isEnabled(true);
  SetCanvasControls(false);
  if (carAudioSource) {
    carAudioSource->clip = exitCarClip;
    if (!carAudioSource->isPlaying()) carAudioSource->Play();
  }
  // The car may already be gone, so every step on it is guarded while the hero's own state is
  // restored in any case.
  GameObject* c = car.get();
  if (c) {
    // The car gets the tag "Car" and its explosion object returns to layer 25, so it can be
    // offered again; BlowUp overrides this for a wreck.
    c->tag = "Car";
    if (GameObject* ex = ExplosionSystem(*c)) {
      ex->tag = "CompanionAI";
      ex->SetLayer(kCarLayer);
    }
  }
  DrawOtrosVisuales(true);
  if (minimapIcon.trans) {
    // Without a remembered parent the marker goes to the hero himself.
    minimapIcon.trans->transform().SetParent(
        minimapIcon.parent ? &minimapIcon.parent->transform() : &transform(), false);
    minimapIcon.trans->transform().localPosition = Vec3{0, 5, 0};
    minimapIcon.trans->transform().localRotation = kMarkerRotation;
  }
  if (c)
    if (auto* control = c->GetComponent<CarUserControl>()) {
      control->driving = false;
      control->SetEnabled(false);
    }
  if (DisplayCar* banner = DisplayCar::instance) banner->SetCarTexts("", "", true);

  if (CrossHair) CrossHair->SetActive(true);
  if (shooterMeleeInput) shooterMeleeInput->SetLockAllInput(false);
  // The renderer hidden on entering comes back even when the model changed since.
  if (hiddenBody_) hiddenBody_->enabled = true;
  hiddenBody_ = nullptr;
  // The renderer of the current model is enabled as well, in case the hero changed model during
  // the ride.
  PlayerInventory* p = PlayerInventory::Current();
  const int model = p ? p->curModel : 0;
  if (model >= 0 && model < static_cast<int>(modelosPlayer.size()) &&
      modelosPlayer[static_cast<std::size_t>(model)])
    modelosPlayer[static_cast<std::size_t>(model)]->enabled = true;
  if (armature) armature->SetActive(true);
  if (capsuleCollider) capsuleCollider->SetEnabled(true);
  // Only rotation stays frozen, so the hero can move again without tipping over.
  if (player_RB) player_RB->constraints = RigidbodyConstraints::FreezeRotation;

  if (c) {
    const Vec3 at = c->transform().position();
    const Vec3 right = c->transform().right();
    // The ray starts one unit left of the car's centre and runs two units further left. With the
    // car at the origin and right along +x it covers x = -1 to -3: if free, the hero stands at x =
    // -1.5; if something is hit, he is put 1.5 units above the car.
    const bool blocked = Physics::Of(world()).Raycast(at - right, -right, 2.f);
    const Vec3 spot = blocked ? at + c->transform().up() * 1.5f : at - right * 1.5f;
    transform().SetPosition(spot);
    // The physics body is moved along with the transform and its speed cleared, so both agree on
    // the exit spot.
    if (player_RB) {
      player_RB->SetPosition(spot);
      player_RB->velocity = Vec3{0, 0, 0};
    }
  }
  if (kitCamera) {
    // The far plane is read again, so a view distance changed during the ride applies to the
    // walking camera too.
    if (auto* kit = kitCamera->GetComponent<Camera>()) kit->farClipPlane = FarClip();
    kitCamera->SetActive(true);
  }
  if (CamParent) scene().Destroy(*CamParent);
  CamParent = nullptr;
  // The hero leaves the car's hierarchy here, so destroying the car later no longer takes him
  // along.
  transform().SetParent(nullptr);
  // The state is cleared at the end, since the steps above still need the car; from here on setCar
  // accepts offers again.
  isDriving = false;
  car = nullptr;
  rbCar = nullptr;
}

bool ModoConduccion::CheckHealth(GameObject& target) {
  // Targets outside layer 8 are not the player's concern and pass with true.
  if (target.layer() != kPlayerLayer) return true;
  Scene& scene = target.scene();
  GameObject* tagged = scene.FindWithTag("Player");
  if (!tagged) return true;
  // While driving, the hero is a child of the car, so the root is the car whichever of the two
  // tagged objects is found.
  GameObject& root = tagged->transform().root().gameObject();
  HealthController* health = nullptr;
  ModoConduccion* m = instance;
  // At the wheel the car's destructible health stands in for the hero's; on foot the controller on
  // the root is used.
  if (m && m->isDriving)
    health = root.GetComponentInChildren<DestructibleHealth>(true);
  else
    health = root.GetComponent<ThirdPersonController>();
  // A health component on the root is the fallback for both cases; if there is none either, the
  // answer is true.
  if (!health) health = root.GetComponent<HealthController>();
  return !health || health->CheckHealth();
}

}  // namespace gw
