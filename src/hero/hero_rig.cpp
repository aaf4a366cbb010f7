/*
 * Builds the hero and what serves him in code, and returns the main pieces in a HeroRig. The work
 * runs in dependency order: effect templates first, then the cameras, the touch panel with its
 * sticks and displays, and last the hero, whose components are handed the templates made at the
 * start. The camera rig is tied to him at the end, when both he and the sticks exist. Button
 * presses reach the components through listeners set up here, and the jump, swing, hook and
 * special controls go through named virtual buttons of the world's input.
 */
#include "hero/hero_rig.hpp"

#include "hero/attack_aim_button_manager.hpp"
#include "hero/balanceo_system.hpp"
#include "hero/buttons_ui.hpp"
#include "hero/change_camera_layer.hpp"
#include "hero/fix_aim_button.hpp"
#include "hero/hero_special_attack.hpp"
#include "hero/hide_without_weapon.hpp"
#include "hero/hook_system.hpp"
#include "hero/lockon_button.hpp"
#include "hero/object_pool.hpp"
#include "hero/set_layer_weapon.hpp"
#include "hero/sniper_zoom.hpp"
#include "hero/swap_button_attack_aim.hpp"
#include "hero/touch_joystick.hpp"
#include "platform/ai/lock_on.hpp"
#include "platform/animator/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/draw_hide_weapons.hpp"
#include "platform/kit/equipment_display.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/hero_animator.hpp"
#include "platform/kit/screen.hpp"
#include "platform/kit/third_person_camera.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/kit/third_person_input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"

namespace gw {
namespace {

// The offset is written after the object has its parent, so it is relative to that parent; left
// out, the child sits at the parent's origin.
GameObject& Child(Scene& scene, GameObject& parent, const char* name, Vec3 local = {0, 0, 0}) {
  GameObject& g = scene.Create(name, &parent.transform());
  g.transform().localPosition = local;
  return g;
}

// An inactive template with an optional trigger area tagged "SPECIAL".
GameObject& Template(Scene& scene, const char* name, float areaRadius = 0) {
  GameObject& t = scene.Create(name);
  // The default radius of 0 leaves a template without area or tag, as for the smash, healing and
  // speed effects; the two specials pass 5 and 6.
  if (areaRadius > 0) {
    t.tag = "SPECIAL";
    auto& area = t.AddComponent<SphereCollider>();
    area.isTrigger = true;
    area.radius = areaRadius;
  }
  // The template is off from here on, but callers may still add children to it, as is done with
  // the rocks of SpecialTorvik.
  t.SetActive(false);
  return t;
}

// Visibility is set on the CanvasGroup and not by SetActive, so callers can go on adding
// components and children to a group that starts hidden.
CanvasGroup& Group(Scene& scene, GameObject& parent, const char* name, bool visible) {
  auto& g = Child(scene, parent, name).AddComponent<CanvasGroup>();
  g.SetVisible(visible);
  return g;
}

// The screen point is set as an absolute position, so the parent's own place does not shift the
// stick. Each stick built here gets its own pair of axis names; two sticks sharing a pair would
// write to the same axes.
TouchJoystick& Joystick(Scene& scene, GameObject& parent, const char* name, Vec3 screen,
                        bool camera, const char* x, const char* y) {
  GameObject& g = Child(scene, parent, name);
  g.transform().SetPosition(screen);
  auto& j = g.AddComponent<TouchJoystick>();
  j.cameraJoystick = camera;
  j.horizontalAxisName = x;
  j.verticalAxisName = y;
  j.MovementRange = j.RangeForScreen();
  return j;
}

// A touch on the control holds the virtual button while the finger is down.
void BindVirtualButton(GameObject& control, const char* button) {
  auto& trigger = control.AddComponent<EventTrigger>();
  // The listeners run long after this call, so they capture a string of their own and not the
  // caller's pointer.
  std::string name = button;
  World* world = &control.world();  // the world outlives its objects and their triggers
  trigger.AddListener(EventTriggerType::PointerDown,
                      [name, world](PointerEventData&) { world->input().PressButton(name); });
  trigger.AddListener(EventTriggerType::PointerUp,
                      [name, world](PointerEventData&) { world->input().ReleaseButton(name); });
}

}  // namespace

// With o.hero set, that object is tagged, moved and given the components in place; otherwise a new
// one is created. The options also supply the layer masks, the special attack's distances and its
// timings, which are passed on unchanged.
HeroRig BuildHeroRig(Scene& scene, const HeroRigOptions& o) {
  HeroRig rig;

  // An existing pool is kept, so building a rig in a scene that has one does not add a second.
  if (!ObjectPool::instance) scene.Create("ObjectPool").AddComponent<ObjectPool>();

  // Templates.
  GameObject& smash = Template(scene, "SmashEffect");
  GameObject& healing = Template(scene, "HealingEffect");
  GameObject& speed = Template(scene, "SpeedEffect");
  GameObject& special0 = Template(scene, "SpecialTorvik", 5.f);
  GameObject& rockHolder = Child(scene, special0, "Rocks", {0, 2, 0});
  // The offsets add up: the holder is 2 above the template's origin and the rock 1 above the
  // holder, so the rock starts at (0.5, 3, 0) from the template.
  Child(scene, rockHolder, "Rock", {0.5f, 1, 0});
  GameObject& special1 = Template(scene, "SpecialZarvo", 6.f);
  rig.smashEffect = &smash;
  rig.healingEffect = &healing;
  rig.specialEffect0 = &special0;
  rig.specialEffect1 = &special1;

  // The main camera and its rig.
  GameObject& camObj = scene.Create("Main Camera", Tag{"MainCamera"});
  auto& cam = camObj.AddComponent<Camera>();
  auto& camRig = camObj.AddComponent<ThirdPersonCamera>();
  rig.camera = &camObj;
  rig.cameraComponent = &cam;
  rig.cameraRig = &camRig;
  // The weapons camera draws the weapons layer alone in the aiming view.
  GameObject& weaponsCamObj = Child(scene, camObj, "WeaponsCamera");
  // A culling mask has one bit per layer, so 1 << 20 selects layer 20 and nothing else; writing
  // the plain number 20 would select layers 2 and 4 instead.
  weaponsCamObj.AddComponent<Camera>().cullingMask = 1 << ChangeCameraLayer::kWeaponsLayer;
  rig.weaponsCamera = &weaponsCamObj.AddComponent<ChangeCameraLayer>();
  scene.Create("SetLayerWeapon").AddComponent<SetLayerWeapon>();

  // The button panel (created before the hero so the swing finds its buttons).
  GameObject& canvas = scene.Create("ButtonsUI");
  auto& ui = canvas.AddComponent<ButtonsUI>();
  // The starting state shows jump and the camera stick's group and hides their counterparts, the
  // swing and the hide group. The attack and special groups start hidden too.
  ui.jump = &Group(scene, canvas, "Jump", true);
  ui.balanceo = &Group(scene, canvas, "Balanceo", false);
  ui.cameraJoystickCanvasGroup = &Group(scene, canvas, "CameraJoystickGroup", true);
  ui.cameraJoystickHideCanvasGroup = &Group(scene, canvas, "CameraJoystickHideGroup", false);
  ui.Attack = &Group(scene, canvas, "Attack", false);
  ui.SpecialAttack = &Group(scene, canvas, "SpecialAttackButton", false);
  // The combat buttons inside the attack group: attack, aim-on, aim-off. Until a
  // weapon is equipped the plain attack shows.
  GameObject& combat = ui.Attack->gameObject();
  Group(scene, combat, "AttackButton", true);
  CanvasGroup& aimOnGroup = Group(scene, combat, "AimOn", false);
  CanvasGroup& aimOffGroup = Group(scene, combat, "AimOff", false);
  aimOnGroup.gameObject().AddComponent<FixAimButton>();
  ui.aimOnButton = &aimOnGroup;
  auto& aimManager = combat.AddComponent<AttackAimButtonManager>();
  aimManager.joystickSpriteNormal = Sprite{"JoystickNormal"};
  aimManager.joystickSpriteShoot = Sprite{"JoystickShoot"};
  // The listeners hold a Ref and test it at each press, so a button that outlives the manager does
  // nothing. The same pattern is used below for the panel and the lock-on button.
  const Ref<AttackAimButtonManager> aimRef = &aimManager;
  aimOnGroup.gameObject().AddComponent<Button>().onClick.AddListener([aimRef] {
    if (aimRef) aimRef->Apuntar(true);
  });
  aimOffGroup.gameObject().AddComponent<Button>().onClick.AddListener([aimRef] {
    if (aimRef) aimRef->Apuntar(false);
  });
  canvas.AddComponent<SwapButtonAttackAim>();
  // The group is kept in a variable because the lock-on button, built further down, needs it to
  // know when the zip button shows.
  CanvasGroup& hookGroup = Group(scene, canvas, "Hook", false);
  BindVirtualButton(ui.jump->gameObject(), "Jump");
  BindVirtualButton(ui.balanceo->gameObject(), "Balanceo");
  BindVirtualButton(scene.Find("Hook") ? *scene.Find("Hook") : canvas, "Hook");
  BindVirtualButton(ui.SpecialAttack->gameObject(), "Special");
  GameObject& medkit = Child(scene, canvas, "Medkit");
  ui.medkitGraphics.medkitBgImg = &medkit.AddComponent<Image>();
  ui.medkitGraphics.medkitImg = &Child(scene, medkit, "MedkitUse").AddComponent<Image>();
  ui.medkitGraphics.Adicon = &Child(scene, medkit, "AdIcon").AddComponent<Image>();
  ui.medkitGraphics.medkitAmountText = &Child(scene, medkit, "Amount").AddComponent<Text>();
  ui.medkitGraphics.medkitCDtext = &Child(scene, medkit, "Cooldown").AddComponent<Text>();
  ui.medkitHealingEffect = &healing;
  const Ref<ButtonsUI> uiRef = &ui;
  // Two click areas lie one inside the other: the medkit's own object asks for a charge through an
  // ad, while its child MedkitUse, wired next, uses a medkit.
  medkit.AddComponent<EventTrigger>().AddListener(EventTriggerType::PointerClick,
                                                  [uiRef](PointerEventData&) {
                                                    if (uiRef) uiRef->ChargeMedkitWithAd();
                                                  });
  ui.medkitGraphics.medkitImg->gameObject().AddComponent<EventTrigger>().AddListener(
      EventTriggerType::PointerClick, [uiRef](PointerEventData&) {
        if (uiRef) uiRef->MedkitUse();
      });
  GameObject& charge = Child(scene, canvas, "SpecialCharge");
  ui.specialAttackPanel.img = &charge.AddComponent<Image>();
  ui.specialAttackPanel.emptyColor = Color{0.4f, 0.4f, 0.4f, 1};
  ui.specialAttackPanel.readyColor = Color{1, 0.8f, 0, 1};
  GameObject& sliderObj = Child(scene, charge, "Slider");
  auto& slider = sliderObj.AddComponent<Slider>();
  GameObject& fill = Child(scene, sliderObj, "Fill");
  fill.AddComponent<Image>();
  slider.fillRect = &fill;
  auto& sliderColor = sliderObj.AddComponent<SpecialAttackButtonColor>();
  // These are the same two colours as the panel's emptyColor and readyColor above; change them in
  // both places or the slider and the charge picture no longer match.
  sliderColor.filling = Color{0.4f, 0.4f, 0.4f, 1};
  sliderColor.full = Color{1, 0.8f, 0, 1};
  sliderColor.sld = &slider;
  sliderColor.img = fill.GetComponent<Image>();
  // The slider and image are assigned before the listener is added, so the first change of value
  // already finds them. The new value itself is ignored because CheckColor takes no argument.
  slider.onValueChanged.AddListener(sliderColor,
                                    [](SpecialAttackButtonColor& c, float) { c.CheckColor(); });
  ui.specialAttackPanel.sld = &slider;
  ui.specialAttackPanel.cdTMP = &Child(scene, charge, "Missing").AddComponent<Text>();
  rig.panel = &canvas;
  rig.buttons = &ui;

  // Joysticks, in screen pixels.
  const float w = static_cast<float>(Screen::width);
  // The sticks mirror each other at 12 and 88 percent of the width: on a screen 1920 wide they
  // stand at x = 230.4 and 1689.6, with y fixed at 150. The width is read once, so a later change
  // of resolution does not move them.
  rig.moveJoystick = &Joystick(scene, canvas, "MoveJoystick", {0.12f * w, 150, 0}, false,
                               "Horizontal", "Vertical");
  GameObject& moverCam = Child(scene, canvas, "MoverCameraJoystick");
  auto& camStick =
      Joystick(scene, moverCam, "CameraJoystick", {0.88f * w, 150, 0}, true, "CameraX", "CameraY");
  camStick.shooterButton = true;
  rig.cameraJoystick = &camStick;
  // This stick stands on the same spot as the camera stick but feeds axes of its own, so the
  // camera rig, which is given both, can tell them apart.
  rig.cameraJoystickHide = &Joystick(scene, canvas, "CameraJoystickHide", {0.88f * w, 150, 0}, true,
                                     "CameraHideX", "CameraHideY");
  // The aim joystick's picture and its lock-on touch (enabled while aiming).
  auto& stickImage = camStick.gameObject().AddComponent<Image>();
  // The manager got its sprites further up, so the picture can start from the normal one; the
  // alpha of 0.2 keeps it mostly see-through.
  stickImage.sprite = aimManager.joystickSpriteNormal;
  stickImage.color = Color{1, 1, 1, 0.2f};
  aimManager.joystickImg = &stickImage;
  camStick.gameObject().AddComponent<SetLockon>();

  // The lock-on button (shown while neither the swing nor the zip button is): a tap
  // locks on to the nearest target, or lets go of the one held.
  CanvasGroup& lockGroup = Group(scene, canvas, "Lockon", false);
  auto& lockButton = lockGroup.gameObject().AddComponent<LockonButton>();
  lockButton.balanceo = ui.balanceo;
  lockButton.hook = &hookGroup;
  lockButton.lockon = &lockGroup;
  lockButton.lockonImg = &lockGroup.gameObject().AddComponent<Image>();
  lockButton.spriteON = Sprite{"LockonOn"};
  lockButton.spriteOFF = Sprite{"LockonOff"};
  const Ref<LockonButton> lockRef = &lockButton;
  lockGroup.gameObject().AddComponent<Button>().onClick.AddListener([lockRef] {
    // The target finder is read at the press and not now, because the hero and his LockOn are only
    // added further down. Without one the tap does nothing.
    LockOn* l = lockRef ? lockRef->vlockon.get() : nullptr;
    if (!l) return;
    if (l->currentTarget()) {
      l->SetLockOn(false);
    } else {
      // Lock-on is switched on before a target is asked for; the release above needs no such
      // second step.
      l->SetLockOn(true);
      l->NextTarget();
    }
  });

  // The equipped weapon's display with its icon, the ammo counter, the sniper zoom.
  GameObject& weaponDisplay = Child(scene, canvas, "WeaponDisplay");
  auto& equipment = weaponDisplay.AddComponent<EquipmentDisplay>();
  auto& caller = weaponDisplay.AddComponent<SwapButtonAttackAimCaller>();
  // The display's change event is what drives the check, so the caller sits on the same object and
  // is registered together with it.
  equipment.onChangeEquipment.AddListener(caller,
                                          [](SwapButtonAttackAimCaller& c) { c.CheckSBAA(); });
  auto& icon = weaponDisplay.AddComponent<HideWithoutWeapon>();
  icon.equipmentDisplay = &equipment;
  icon.iconImg = &Child(scene, weaponDisplay, "WeaponIcon").AddComponent<Image>();
  icon.iconSprite = Sprite{"NoWeapon"};
  GameObject& ammo = Child(scene, canvas, "AmmoDisplay");
  // The right side of an assignment runs first since C++17, so the Text is already on the object
  // when the AmmoDisplay is added.
  ammo.AddComponent<AmmoDisplay>().text = &ammo.AddComponent<Text>();
  GameObject& zoomObj = Child(scene, canvas, "SniperSlider");
  auto& zoomSlider = zoomObj.AddComponent<Slider>();
  auto& zoom = zoomObj.AddComponent<SniperZoom>();
  zoomSlider.onValueChanged.AddListener(zoom, [](SniperZoom& z, float v) { z.ChangeZoom(v); });

  // The hero.
  GameObject& hero =
      o.hero ? *o.hero : scene.Create("Protagonista", Tag{"Player"}, Layer{kLayerPlayer});
  // Tag and layer are set even though a newly created hero has them, because o.hero may arrive
  // without. DeathManager and FallingTeleport recognise the hero by this tag.
  hero.tag = "Player";
  hero.SetLayer(kLayerPlayer);
  hero.transform().SetPosition(o.position);
  hero.transform().SetRotation(Euler(0, o.yaw, 0));
  auto& body = hero.AddComponent<Rigidbody>();
  // Frozen rotation keeps collisions from tipping him over, which leaves turning to the code. The
  // sleep threshold of 0 keeps the body awake while he stands still.
  body.constraints = RigidbodyConstraints::FreezeRotation;
  body.sleepThreshold = 0;
  auto& capsule = hero.AddComponent<CapsuleCollider>();
  // With its centre at 1 and a height of 2, the capsule reaches from y = 0 to y = 2, so the hero's
  // origin is at his feet. Changing the height means moving the centre to half of it.
  capsule.center = Vec3{0, 1, 0};
  capsule.radius = 0.4f;
  capsule.height = 2.f;
  auto& anim = hero.AddComponent<Animator>();
  anim.SetController(MakeHeroAnimatorController());
  auto& cc = hero.AddComponent<ThirdPersonController>();
  cc.groundLayer = o.groundMask;
  auto& input = hero.AddComponent<ThirdPersonInput>();
  auto& climb = hero.AddComponent<FreeClimb>();
  climb.climbLayer = o.climbMask;
  climb.climbClip = AudioClip("climb", 0.5f);
  hero.AddComponent<DrawHideWeapons>();
  hero.AddComponent<LockOn>();
  // The swing gets two sources, one as audioSource and one as telasAudioSource, so a sound on one
  // need not cut off a sound on the other. Neither plays by itself when created.
  auto& fxSource = hero.AddComponent<AudioSource>();
  fxSource.playOnAwake = false;
  auto& lineSource = hero.AddComponent<AudioSource>();
  lineSource.playOnAwake = false;

  auto& sw = hero.AddComponent<BalanceoSystem>();
  sw.audioSource = &fxSource;
  sw.telasAudioSource = &lineSource;
  sw.smashClip = AudioClip("smash", 1.2f);
  sw.speedEffectClip = AudioClip("wind", 4.f);
  sw.startBalanceoClip = AudioClip("web", 0.4f);
  sw.startHookClip = AudioClip("hook", 0.6f);
  sw.speedEffectPrefab = &speed;
  sw.smashEffect = &smash;
  // The hands mirror each other at x = -0.35 and 0.35, both inside the capsule's radius of 0.4
  // when seen from the side they hang on.
  sw.Hand_Left = &Child(scene, hero, "Hand_Left", {-0.35f, 1.4f, 0.2f});
  sw.Hand_Right = &Child(scene, hero, "Hand_Right", {0.35f, 1.4f, 0.2f});
  // At 0.5 ahead, the sensor lies 0.1 beyond the capsule's radius of 0.4, so it starts just
  // outside his own collider.
  sw.sensorTransform = &Child(scene, hero, "Sensor", {0, 0.2f, 0.5f});
  sw.followTransform = &Child(scene, hero, "Follow", {0, 1.0f, 0});
  sw.TargetOffset = o.targetOffset;
  sw.LineMat = "WebLine";

  auto& hook = hero.AddComponent<HookSystem>();
  hook.cullingMask = o.zipMask;

  auto& sp = hero.AddComponent<SpecialAttack>();
  // Clip, prefab and distance are parallel lists: index 0 is SpecialTorvik and index 1
  // SpecialZarvo in each. Adding or reordering a special means doing the same in the three lists.
  sp.specialClip = {AudioClip("specialTorvik", 2.f), AudioClip("specialZarvo", 2.f)};
  sp.specialAttackPrefab = {Ref<GameObject>(&special0), Ref<GameObject>(&special1)};
  sp.distance = {o.distance0, o.distance1};
  sp.ActivateLineRenderer = o.activateLine;
  sp.DeactivateLineRenderer = o.deactivateLine;
  sp.smashEffectTime = o.smashTime;
  GameObject& spHand = Child(scene, hero, "Hand_Special", {0.35f, 1.5f, 0.3f});
  // The line starts switched off; the times for showing and hiding it come from the options above.
  spHand.AddComponent<LineRenderer>().SetEnabled(false);
  sp.hand = &spHand;

  rig.hero = &hero;
  rig.controller = &cc;
  rig.input = &input;
  rig.climb = &climb;
  rig.animator = &anim;
  rig.balanceo = &sw;
  rig.hook = &hook;
  rig.special = &sp;

  camRig.target = &hero;
  camRig.cameraJoystick = &camStick;
  camRig.cameraJoystickHide = rig.cameraJoystickHide;
  camRig.movementJoystick = rig.moveJoystick;
  // The hook sensor sits at the camera's pivot (the hero's head), so the zip search
  // starts at the hero and not behind him.
  if (camRig.hookSensor) camRig.hookSensor->transform().localPosition = Vec3{0, 0, camRig.distance};
  camObj.transform().SetRotation(Euler(0, o.yaw, 0));
  // The camera starts height above the hero's feet and distance behind him, against the direction
  // he faces. The hook sensor, set distance ahead of the camera, therefore lands on the point
  // straight above his feet at that height.
  camObj.transform().SetPosition(o.position + Vec3{0, camRig.height, 0} -
                                 (Euler(0, o.yaw, 0) * vec3::forward) * camRig.distance);
  // The rig's stored angle must agree with the rotation just set: for a yaw of 90 it starts at 90
  // and not at its own default.
  camRig.mouseX = o.yaw;
  return rig;
}

}  // namespace gw
