// The demo city's aiming part: the weapons camera's pose table (the pistol's class, the
// melee weapon's, the sniper's class pose and after it the pose of the sniper rifle
// itself), the hero's shooter started by the end of loading, the keyboard-and-mouse
// walker (off at start), and the console's `show aim`, `show camera` and `walker`.
#include <string>

#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "console/number_text.hpp"
#include "hero/attack_aim_button_manager.hpp"
#include "hero/change_camera_layer.hpp"
#include "hero/character_control.hpp"
#include "hero/hero_rig.hpp"
#include "hero/sniper_zoom.hpp"
#include "hero/swap_button_attack_aim.hpp"
#include "platform/ai/ai_controller.hpp"
#include "platform/ai/lock_on.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/character_controller.hpp"
#include "platform/kit/equipment_display.hpp"
#include "platform/kit/hand_weapons.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "session/game_session.hpp"
#include "session/interface_view.hpp"

namespace gw::app {
namespace {

// Sets up aiming in the demo city and lets the console inspect it. BuildAim runs as a city part:
// it fills the camera poses, holds back the hero's shooter, creates the climbing wall and the
// walker, and adds the two show topics. ShowAim and ShowCamera look the objects up afresh through
// the scene and the static instance pointers, and print a dash or leave a line out when something
// is absent. The walker command is registered apart from the city part and finds its object by the
// name BuildAim gave it.
constexpr int kSniperRifle = 44;

// The switch has no default, so a compiler that checks enum switches can point out a class added
// later without a name here.
const char* ClassName(TipoArma a) {
  switch (a) {
    case TipoArma::Default:
      return "Default";
    case TipoArma::Pistola:
      return "Pistola";
    case TipoArma::SMG:
      return "SMG";
    case TipoArma::Assault:
      return "Assault";
    case TipoArma::Sniper:
      return "Sniper";
    case TipoArma::Ametralladora:
      return "Ametralladora";
    case TipoArma::Lanzacohetes:
      return "Lanzacohetes";
    case TipoArma::Escopeta:
      return "Escopeta";
    case TipoArma::Melee:
      return "Melee";
  }
  // Reached only by a value outside the cases above.
  return "?";
}

// A group counts as shown only when it is both visible and usable: alpha 0.5 with interactable off
// prints "hidden". A dash means there is no group at all.
std::string Shown(const Ref<CanvasGroup>& g) {
  if (!g) return "-";
  return g->alpha > 0.f && g->interactable ? "shown" : "hidden";
}

// Searches by tag on each call and can return null, which both callers check.
GameObject* HeroObject(Scene& scene) {
  return scene.FindWithTag("Player");
}

void ShowAim(Scene& scene, Output& out) {
  GameObject* hero = HeroObject(scene);
  const ShooterManager* shooter = hero ? hero->GetComponent<ShooterManager>() : nullptr;
  // These are two separate facts: yes or no comes from the alwaysAim flag, the suffix from the
  // shooter's own IsAiming(). They can differ, as in "no (IsAiming)".
  out.Line(std::string("aiming: ") + (shooter && shooter->alwaysAim ? "yes" : "no") +
           (shooter && shooter->IsAiming() ? " (IsAiming)" : ""));
  const SwapButtonAttackAim* swap = SwapButtonAttackAim::instance;
  out.Line("weapon: " + (swap && swap->item
                             ? swap->item->name + " (" + ClassName(swap->item->arma) + ")"
                             : std::string("-")));
  if (const AttackAimButtonManager* m = AttackAimButtonManager::instance)
    out.Line("combat: attack " + Shown(m->attack) + ", aim-on " + Shown(m->aimOn) + ", aim-off " +
             Shown(m->aimOff) + ", joystick " +
             (m->joystickImg ? m->joystickImg->sprite.name : std::string("-")));
  if (shooter && shooter->rWeapon) {
    const GunWeapon& g = *shooter->rWeapon;
    // A negative reserve stands for endless ammunition, so it is tested before being printed as a
    // number. A gun with 7 of 12 rounds and 30 in reserve gives "7/12 in the clip, 30 left".
    const long long reserve = shooter->ReserveAmmo();
    out.Line("gun: " + std::to_string(g.ammo) + "/" + std::to_string(g.clipSize) +
             " in the clip, " + (reserve < 0 ? std::string("endless") : std::to_string(reserve)) +
             " left" + (shooter->isReloading() ? " (reloading)" : "") + ", shots " +
             std::to_string(shooter->shotsFired));
  }
  const LockOn* lock = hero ? hero->GetComponent<LockOn>() : nullptr;
  std::string lockLine = "lock-on: ";
  // From here on a non-null lock implies a non-null hero, because the component was fetched from
  // it. The distance in the target branch relies on that.
  if (!lock || !lock->isLockingOn()) {
    lockLine += "off";
  } else if (const AIController* t = lock->currentTarget()) {
    lockLine += "on, target " + ShownName(t->gameObject()) + " (" +
                Decimals(Magnitude(t->transform().position() - hero->transform().position()), 2) +
                " away)";
  } else {
    lockLine += "on, no target";
  }
  // The number in range is added even when the lock is off, so it shows whether there would be
  // something to lock on to.
  if (lock) lockLine += ", " + std::to_string(lock->PossibleTargets().size()) + " in range";
  out.Line(lockLine);
  if (const SniperZoom* z = SniperZoom::instance)
    out.Line("zoom: slider " + (z->slider ? Decimals(z->slider->value(), 0) : std::string("-")) +
             ", sniper field of view " + Decimals(z->curFOV, 0));
}

// A culling mask in words: "everything", "everything but layers 8 20", "layer 20".
std::string MaskText(int mask) {
  // With all 32 bits set, the code below would print "everything but layers" followed by an empty
  // list, so this case is answered first.
  if (mask == -1) return "everything";
  std::string with, without;
  int count = 0;
  for (int layer = 0; layer < 32; ++layer) {
    const bool in = (mask & (1 << layer)) != 0;
    count += in ? 1 : 0;
    // Each layer goes into exactly one of the two lists, so either can be printed once the count
    // is known.
    std::string& list = in ? with : without;
    list += (list.empty() ? "" : " ") + std::to_string(layer);
  }
  if (count == 0) return "nothing";
  // Prints the shorter list. A mask of 1 << 20 has one layer and gives "layer 20"; with only
  // layers 8 and 20 cleared the count is 30, so the two left out are named instead.
  if (count <= 16) return (count == 1 ? "layer " : "layers ") + with;
  return "everything but layers " + without;
}

// A pending change is tested first, so the view reads "pending" even if the weapons camera is
// already on. "plain" is what remains when neither test holds.
void ShowCamera(Scene& scene, Output& out) {
  const ThirdPersonCamera* rig = scene.FindObjectOfType<ThirdPersonCamera>();
  const ChangeCameraLayer* wc = ChangeCameraLayer::instance;
  const char* view = "plain";
  if (wc && wc->changing())
    view = "pending";
  else if (wc && wc->weaponsCam && wc->weaponsCam->enabled())
    view = "aiming";
  out.Line(std::string("view: ") + view);
  if (rig) {
    // The number printed is also the index into the rig's cameraStates, from which the name is
    // taken.
    const int s = rig->currentState();
    out.Line("state: " + std::to_string(s) + " " +
             rig->cameraStates[static_cast<std::size_t>(s)].name);
  }
  if (const Camera* main = Camera::main(scene))
    out.Line("main camera: field of view " + Decimals(main->fieldOfView, 0) + ", draws " +
             MaskText(main->cullingMask));
  if (wc) {
    // The pose is local to the camera's parent, like the table in BuildAim, so the printed
    // position can be compared with the row for the weapon in hand. The rotation is turned back
    // into angles for the same reason.
    const Transform& t = wc->transform();
    out.Line(std::string("weapons camera: ") +
             (wc->weaponsCam && wc->weaponsCam->enabled() ? "on" : "off") + ", draws " +
             (wc->weaponsCam ? MaskText(wc->weaponsCam->cullingMask) : std::string("-")) +
             ", pose " + Position(t.localPosition.value()) + " turned " +
             Position(EulerAngles(t.localRotation.value())));
  }
  const GameObject* walker = scene.Find("Walker");
  // A missing walker and an inactive one read the same here, while the walker command tells them
  // apart.
  if (!walker || !walker->activeInHierarchy()) {
    out.Line("walker: off");
  } else if (const CharacterControl* c = walker->GetComponent<CharacterControl>()) {
    out.Line("walker: on at " + Position(walker->transform().position()) + ", heading " +
             Decimals(EulerAngles(walker->transform().rotation()).y, 1) + ", xRotation " +
             Decimals(c->xRotation, 1));
  }
}

// The camera layer and the hero must exist before this runs: when either is absent its step is
// passed over without a message, and the rest is still built.
void BuildAim(CityContext& city) {
  Scene& scene = city.scene();
  // The assignment replaces the whole table. A row holds the class, a weapon number, a position
  // and a rotation; 0 marks a row for the class in general. Default, Ametralladora and
  // Lanzacohetes have no row here.
  if (ChangeCameraLayer* wc = ChangeCameraLayer::instance) {
    // Poses of the weapons camera, by class; the sniper rifle's own comes after its
    // class's, so it wins.
    wc->_local.values = {
        {TipoArma::Pistola, 0, Vec3{0.25f, -0.1f, 0.4f}, Euler(0, -4, 0)},
        {TipoArma::SMG, 0, Vec3{0.25f, -0.15f, 0.35f}, Euler(0, -4, 0)},
        {TipoArma::Assault, 0, Vec3{0.2f, -0.15f, 0.3f}, Euler(0, -3, 0)},
        {TipoArma::Sniper, 0, Vec3{0.15f, -0.1f, 0.2f}, Euler(0, -2, 0)},
        {TipoArma::Sniper, kSniperRifle, Vec3{0.05f, -0.05f, 0.6f}, Euler(0, 0, 0)},
        {TipoArma::Escopeta, 0, Vec3{0.2f, -0.15f, 0.3f}, Euler(0, -3, 0)},
        {TipoArma::Melee, 0, Vec3{0.3f, -0.2f, 0.5f}, Euler(10, 0, 0)},
    };
  }
  // The hero's gun waits for the end of loading (the loading screen starts it).
  if (GameObject* hero = HeroObject(scene))
    if (auto* shooter = hero->GetComponent<ShooterManager>()) shooter->SetEnabled(false);

  // A tall wall to climb, tagged as the climbables are, with the place to start from
  // (`goto ClimbStart`: 2.5 units before its face, looking at it).
  GameObject& wall = scene.Create("ClimbWall", Tag{"FreeClimb"}, Layer{kLayerClimbable});
  // The box is 1 unit thick and centred at x 30, so its near face is at 29.5, and a start at x 27
  // is 2.5 units away. Centred at height 5 and 10 tall, it reaches from 0 to 10.
  wall.transform().SetPosition(Vec3{30, 5, 24});
  wall.AddComponent<BoxCollider>().size = Vec3{1, 10, 6};
  scene.Create("ClimbStart").transform().SetPosition(Vec3{27, 0, 24});

  // The walker: a body with its own first-person camera, off until `walker on`.
  GameObject& walker = scene.Create("Walker");
  // A city may name its own "walker" spot; the fixed position serves those that do not.
  walker.transform().SetPosition(city.HasSpot("walker") ? city.Spot("walker").position
                                                        : Vec3{-30, 0, -30});
  walker.AddComponent<CharacterController>();
  GameObject& cam = scene.Create("Camera", &walker.transform());
  cam.transform().localPosition = Vec3{0, 1.7f, 0};
  // The camera is a child of the walker, 1.7 units above its origin, so it moves and turns with
  // it. Its enabled flag is a separate switch from the walker's active state.
  cam.AddComponent<Camera>().SetEnabled(false);
  walker.AddComponent<CharacterControl>();
  // Comes last, once the components and the camera child are in place, so the walker is switched
  // off as a whole.
  walker.SetActive(false);

  GameSession& s = city.session();
  s.AddAxis("Mouse X", "the mouse's raw x (the walker turns; the touch pad turns the camera)");
  s.AddAxis("Mouse Y", "the mouse's raw y (the walker looks up and down)");
  // The lambdas keep the session, not the scene, and ask for the current scene on each call. The
  // session therefore has to outlive its topics.
  s.AddShowTopic("aim",
                 "aiming: always-aim, the weapon, the combat buttons, the gun's rounds, the "
                 "lock-on and its target, the sniper zoom",
                 [&s](Output& out) { ShowAim(s.world().scene(), out); });
  s.AddShowTopic("camera",
                 "the view (plain, pending, aiming), the camera state, the masks, the weapons "
                 "camera's pose, the walker",
                 [&s](Output& out) { ShowCamera(s.world().scene(), out); });
}

// The order number decides when BuildAim runs among the city parts. Whatever creates the hero and
// the camera layer has to come before it.
const bool kAimCityPart = RegisterCityPart("aim", BuildAim, kCityOrderPolice + 11);

const bool kAimCityCommands = RegisterCommands([](Console& c, GameSession& s) {
  c.Register("walker", "walker on|off [run]",
             "switch the keyboard-and-mouse walker on or off; run holds Left Shift",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(1, 2);
               const std::string& w = a.Word(1);
               if (w != "on" && w != "off") throw CommandError("say walker on or walker off");
               // words includes the command's own name, unlike the count in Expect, so `walker on
               // run` has three words and a third one means an option was given.
               const bool run = a.words.size() > 2;
               // One test turns down both an unknown option, as in `walker on fast`, and `walker
               // off run`.
               if (run && (a.Word(2) != "run" || w != "on"))
                 throw CommandError("only walker on run holds Left Shift");
               GameObject* walker = nullptr;
               // Goes through the scene's objects by name without asking whether they are active,
               // since the walker is inactive until first switched on. With several of that name,
               // the last one is used.
               for (GameObject* g : s.world().scene().objects())
                 if (g && g->name == "Walker") walker = g;
               if (!walker) throw CommandFailed("no walker in this scene");
               walker->SetActive(w == "on");
               // Left Shift stays held until the next walker command.
               Input& in = s.world().input();
               // The key is held in the world's input, not on the walker. Plain `walker on` takes
               // the release branch too, so it brings a running walker back to walking. A command
               // rejected above leaves the key as it was.
               if (run)
                 in.PressKey("LeftShift");
               else
                 in.ReleaseKey("LeftShift");
               out.Line("walker " + w + (run ? " (running)" : "") + " at " +
                        Position(walker->transform().position()));
             });
  c.SetHelpDetails("walker", [] {
    return std::vector<std::string>{
        "on: it walks with the axes Horizontal and Vertical (10 units/s) and looks with "
        "\"Mouse X\" and \"Mouse Y\"",
        "on run: Left Shift held as well (16 units/s)", "off: it stops where it is"};
  });
});

}  // namespace
}  // namespace gw::app
