/*
 * Builds cars, the hero's driving mode and the garage out of scene objects and hands back
 * references to the parts a caller needs. The small helpers create one named object with its basic
 * components, and the three public builders combine them. A car comes out with its user control
 * switched off, and the garage takes such cars as the prefabs of its list. Order matters: objects
 * that the driving mode looks up exist before its component is added, and the garage's host stays
 * inactive until its links are filled. Layer 25 joins the two sides: a car's explosion part lies
 * on it and the garage's obstacle mask selects it.
 */
#include "vehicles/vehicle_rig.hpp"

#include "core/skin_renderer.hpp"
#include "platform/ai/destructible_health.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/car_user_control.hpp"
#include "platform/world.hpp"
#include "police/car_detector.hpp"
#include "police/wanted.hpp"
#include "vehicles/car_cam.hpp"
#include "vehicles/car_color.hpp"
#include "vehicles/car_damage_effects.hpp"
#include "vehicles/display_car.hpp"
#include "vehicles/garage_car_item.hpp"
#include "vehicles/garage_system.hpp"
#include "vehicles/garage_trigger.hpp"
#include "vehicles/modo_conduccion.hpp"
#include "vehicles/skin_motos.hpp"

namespace gw {
namespace {

// The offset is applied after parenting and is local, so it moves and turns with the parent; left
// out, the child sits on the parent's origin.
GameObject& Child(Scene& scene, GameObject& parent, std::string_view name, Vec3 local = {0, 0, 0}) {
  GameObject& g = scene.Create(name, &parent.transform());
  g.transform().localPosition = local;
  return g;
}

// A null parent puts the element at the scene root, which is how the builders work without a
// canvas.
GameObject& Element(Scene& scene, std::string_view name, Transform* parent,
                    Vec2 size = {300, 100}) {
  GameObject& g = scene.Create(name, parent);
  g.AddComponent<RectTransform>().sizeDelta = size;
  return g;
}

// The text ignores raycasts, so a touch on a caption reaches the button or row beneath it instead
// of stopping at the letters.
Text& Label(Scene& scene, std::string_view name, Transform* parent) {
  Text& t = Element(scene, name, parent).AddComponent<Text>();
  t.raycastTarget = false;
  return t;
}

// The image comes first because the button needs it as its target graphic. A caption is created
// only when the caller passes somewhere to store it, so a caller that dereferences its label
// pointer must have passed it here.
Button& Press(Scene& scene, std::string_view name, Transform* parent, Text** label = nullptr) {
  GameObject& g = Element(scene, name, parent);
  Image& img = g.AddComponent<Image>();
  Button& b = g.AddComponent<Button>();
  b.targetGraphic = img;
  if (label) *label = &Label(scene, std::string(name) + "Label", &g.transform());
  return b;
}

// A touch held on the control holds the virtual button.
void Hold(GameObject& control, const std::string& button) {
  // Both listeners keep their own copy of the button name, since callers pass a literal and the
  // temporary string made from it is gone when this returns. The world is held by pointer and has
  // to outlive the control. Press and release must use the same name, or the virtual button would
  // stay down.
  auto& trigger = control.AddComponent<EventTrigger>();
  World* world = &control.world();
  trigger.AddListener(EventTriggerType::PointerDown,
                      [button, world](PointerEventData&) { world->input().PressButton(button); });
  trigger.AddListener(EventTriggerType::PointerUp,
                      [button, world](PointerEventData&) { world->input().ReleaseButton(button); });
}

void Drivable(Scene& scene, GameObject& car, const CarOptions& o) {
  auto& rb = car.AddComponent<Rigidbody>();
  rb.mass = 1200;
  // With X and Z rotation frozen the body can only yaw, so collisions and slopes cannot tip the
  // vehicle over.
  rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  rb.drag = 0.75f;
  auto& cc = car.AddComponent<CarController>();
  cc.Marca = o.marca;
  cc.Modelo = o.modelo;
  cc.topSpeed = o.topSpeed;
  auto& control = car.AddComponent<CarUserControl>();
  // A parked car must not react to the drive buttons; entering it is what hands it to this
  // control.
  control.SetEnabled(false);
  // Only a motorbike has a visible rider. The figure starts hidden and is linked as the control's
  // driver, so for other cars that link keeps its default.
  if (o.motorbike) {
    GameObject& rider = Child(scene, car, "Rider", {0, 0.8f, -0.2f});
    rider.AddComponent<SkinRenderer>();
    rider.AddComponent<SkinMotos>();
    rider.SetActive(false);
    control.driver = rider;
  }
  // The camera's place: 3 above the car's origin and 8 behind it, in the car's own axes.
  Child(scene, car, "CameraPos", {0, 3, -8});
  // Health and crime marker sit on this child, not on the car's root, so code that starts from the
  // root has to go down to it. The root is on layer 0 and this part on the car layer, which lets a
  // layer mask pick out the part alone.
  GameObject& ex =
      scene.Create("Explosion system", Tag{"CompanionAI"}, Layer{kLayerCar}, &car.transform());
  auto& part = ex.AddComponent<BoxCollider>();
  part.isTrigger = true;
  // A little larger than the solid box of the root, so the trigger is touched first: for a car 2.2
  // against 2 wide leaves 0.1 on each side, and 4.7 against 4.5 long leaves 0.1 at each end.
  part.size = o.motorbike ? Vec3{1, 1.4f, 2.2f} : Vec3{2.2f, 1.6f, 4.7f};
  auto& health = ex.AddComponent<DestructibleHealth>();
  // The maximum is set before the reset, so that the reset works from this car's figure and not
  // from the component's default.
  health.maxHealth = o.health;
  health.ResetHealth();
  ex.AddComponent<Wanted>().type = Wanted::Enemy::car;
  auto& smoke = ex.AddComponent<CarDamageEffects>();
  for (const char* name : {"Smoke1", "Smoke2"}) {
    GameObject& s = Child(scene, ex, name, {0, 1, 1.8f});
    s.SetActive(false);
    smoke.effectObjects.emplace_back(&s);
  }
  // Two fractions for the two smoke objects; with the default health of 300 they stand for 150 and
  // 75.
  smoke.healthPercentage = {0.5f, 0.25f};
}

}  // namespace

// The scene owns the car and the reference is only borrowed. The paint starts white on a child
// named "Body", where the renderer and its colour component sit together; the solid collider is on
// the root beside the rigid body that Drivable adds.
GameObject& BuildCar(Scene& scene, const CarOptions& o, Transform* parent) {
  GameObject& car = scene.Create(o.name, Tag{"Car"}, Layer{0}, parent);
  car.AddComponent<BoxCollider>().size = o.motorbike ? Vec3{0.8f, 1.2f, 2} : Vec3{2, 1.5f, 4.5f};
  GameObject& body = Child(scene, car, "Body");
  body.AddComponent<MeshRenderer>().material = Material{"CarPaint", Color::white()};
  body.AddComponent<CarColor>();
  Drivable(scene, car, o);
  return car;
}

DrivingRig BuildDrivingMode(Scene& scene, GameObject& hero, Transform* canvas) {
  DrivingRig rig;
  // The drive button and the crosshair must exist before the driving mode wakes.
  Button& drive = Press(scene, "Conducir", canvas);
  rig.driveButton = drive.gameObject();
  GameObject& crossHair = Element(scene, "NoWeaponCrossAir", canvas);
  crossHair.AddComponent<Image>().raycastTarget = false;
  GameObject& controls = Element(scene, "CarControls", canvas, {1080, 400});
  auto& carGroup = controls.AddComponent<CanvasGroup>();
  // Hidden through the group and not by deactivating the object, so the controls stay active in
  // the scene and one call shows them again.
  carGroup.SetVisible(false);
  rig.carControls = controls;
  // Each name serves twice, as the object's name and as the virtual button it holds, so renaming
  // one here also changes what the input has to be asked for.
  for (const char* b : {"CarLeft", "CarRight", "CarFwd", "CarBwd"}) {
    GameObject& g = Element(scene, b, &controls.transform(), {150, 150});
    g.AddComponent<Image>();
    Hold(g, b);
  }
  Button& exit = Press(scene, "ExitCar", &controls.transform());

  // The detector is a trigger sphere of radius 3.5 centred 1 above the hero's origin. It is
  // created before the driving mode, which finds it among the hero's children.
  GameObject& detectorObject = Child(scene, hero, "CarDetector", {0, 1, 0});
  auto& area = detectorObject.AddComponent<SphereCollider>();
  area.isTrigger = true;
  area.radius = 3.5f;
  rig.detector = detectorObject.AddComponent<CarDetector>();
  GameObject& marker = Child(scene, hero, "MinimapIcon", {0, 5, 0});
  // Four components of size 0.5 have squares summing to 1, so this is a unit quaternion, a turn of
  // 120 degrees.
  marker.transform().localRotation = Quat{0.5f, 0.5f, -0.5f, 0.5f};

  GameObject& rigTemplate = scene.Create("CarCameraRig");
  // Switched off before its components are added, so the template's camera logic does not start
  // and its camera, tagged as a main camera, does not compete with the one in use. The camera
  // object has to remain the first child.
  rigTemplate.SetActive(false);
  rigTemplate.AddComponent<CarCam>();
  GameObject& camObject =
      scene.Create("CarCamera", Tag{"MainCamera"}, Layer{0}, &rigTemplate.transform());
  camObject.AddComponent<Camera>();

  auto& source = hero.AddComponent<AudioSource>();
  source.playOnAwake = false;
  ModoConduccion& m = hero.AddComponent<ModoConduccion>();
  // These links are filled once the component exists, so Awake on an active hero runs before them
  // and cannot rely on them.
  m.carAudioSource = source;
  m.enterCarClip = AudioClip("enterCar", 1.f);
  m.exitCarClip = AudioClip("exitCar", 1.f);
  m.CamParentPrefab = rigTemplate;
  m.carControls = carGroup;
  // Without a "ButtonsUI" object the on-foot controls stay unlinked. An existing canvas group is
  // reused, and one is added only when the object has none.
  if (GameObject* onFoot = scene.Find("ButtonsUI")) {
    auto* group = onFoot->GetComponent<CanvasGroup>();
    m.playerControls = group ? group : &onFoot->AddComponent<CanvasGroup>();
  }
  drive.onClick.AddListener(m, [](ModoConduccion& d) { d.EnterCar(); });
  exit.onClick.AddListener(m, [](ModoConduccion& d) { d.ExitCar(); });
  rig.driving = m;
  return rig;
}

GarageRig BuildGarage(Scene& scene, Vec3 volume, Vec3 spawn, const std::vector<GameObject*>& cars,
                      Transform* canvas) {
  GarageRig rig;
  GameObject& host = scene.Create("Garage");
  // Inactive while it is being filled, so the garage system does not wake with half of its links
  // empty. The matching activation is the last step before the return.
  host.SetActive(false);
  GarageSystem& g = host.AddComponent<GarageSystem>();
  rig.garage = g;
  // A null car still gets an entry, with no prefab and an empty icon name, so list positions keep
  // matching the caller's vector.
  for (GameObject* car : cars) {
    GarageSystem::CarData data;
    data.carPrefab = car;
    data.carIcon = Sprite{car ? car->name + "Icon" : ""};
    g.carList.push_back(data);
  }
  GameObject& spawner = scene.Create("CarSpawner");
  spawner.transform().SetPosition(spawn);
  g.carSpawner = spawner;
  // The mask holds layer 25 alone, so it matches the explosion part of a car and not its root on
  // layer 0.
  g.obstaclesLayer = LayerMask(LayerMask::GetMask({kLayerCar}));

  GameObject& zone = scene.Create("GarageVolume");
  zone.transform().SetPosition(volume);
  auto& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  // The box is centred on the given point: it reaches 4 to each side along X and Z and 2 up and
  // down.
  box.size = Vec3{8, 4, 8};
  GarageTrigger& trigger = zone.AddComponent<GarageTrigger>();
  trigger.collider = box;
  rig.trigger = trigger;

  GameObject& panel = Element(scene, "GaragePanel", canvas, {1000, 1500});
  panel.AddComponent<Image>().raycastTarget = false;
  rig.panel = panel;
  g.garagePanel = panel;
  Transform* p = &panel.transform();
  g.titleText = Label(scene, "GarageTitle", p);
  GameObject& list = Element(scene, "CarList", p, {900, 900});
  g.content = list;

  // The row itself is active but dormant under an inactive parent. A copy placed under an active
  // list is therefore live at once, with no further switch.
  GameObject& templates = scene.Create("GarageTemplates");
  templates.SetActive(false);
  Button& rowButton = Press(scene, "CarRowTemplate", &templates.transform());
  GameObject& row = rowButton.gameObject();
  GarageCarItem& item = row.AddComponent<GarageCarItem>();
  item.backGround = *row.GetComponent<Image>();
  item.carIcon = Element(scene, "Icon", &row.transform()).AddComponent<Image>();
  item.marcaText = Label(scene, "Marca", &row.transform());
  item.modeloText = Label(scene, "Modelo", &row.transform());
  item.selector = Element(scene, "Selector", &row.transform());
  Slider& speed = Element(scene, "Speed", &row.transform()).AddComponent<Slider>();
  // The slider only displays the car's speed, so the player cannot drag it.
  speed.interactable = false;
  item.speedSlider = speed;
  rowButton.onClick.AddListener(item, [](GarageCarItem& r) { r.SelectCar(); });
  g.carItemListPrefab = row;

  GameObject& summon = Element(scene, "SummonPanel", p);
  // Press fills this pointer, which is why it can be dereferenced below without a check; the other
  // captions here follow the same pattern.
  Text* summonLabel = nullptr;
  Press(scene, "SummonButton", &summon.transform(), &summonLabel)
      .onClick.AddListener(g, [](GarageSystem& s) { s.SummonCar(); });
  g.summonCarButtonPanel = summon;
  g.summonCarText = *summonLabel;
  GameObject& colorGroup = Element(scene, "ColorPanel", p);
  Text* colorLabel = nullptr;
  Button& colorButton = Press(scene, "ColorButton", &colorGroup.transform(), &colorLabel);
  colorButton.onClick.AddListener(g, [](GarageSystem& s) { s.ShowColorPickerPanel(true); });
  g.colorPickerButtonPanel = colorGroup;
  g.colorPickerButton = colorButton;
  g.colorPickerText = *colorLabel;
  GameObject& purchase = Element(scene, "PurchasePanel", p);
  Text* moneyLabel = nullptr;
  Text* orbsLabel = nullptr;
  Button& money = Press(scene, "BuyDineros", &purchase.transform(), &moneyLabel);
  Button& orbs = Press(scene, "BuyOrbes", &purchase.transform(), &orbsLabel);
  // Both buttons call the same method and the flag chooses the currency: false for "BuyDineros",
  // true for "BuyOrbes". Accepting and cancelling are separate buttons on the confirmation panel
  // below.
  money.onClick.AddListener(g, [](GarageSystem& s) { s.PurchaseWithOrbs(false); });
  orbs.onClick.AddListener(g, [](GarageSystem& s) { s.PurchaseWithOrbs(true); });
  g.purchaseButtonPanel = purchase;
  g.DinerosPurchaseButton = money;
  g.OrbesPurchaseButton = orbs;
  g.DinerosPurchaseText = *moneyLabel;
  g.OrbesPurchaseText = *orbsLabel;
  GameObject& confirm = Element(scene, "ConfirmPurchase", p);
  g.confirmPurchasePanel = confirm;
  g.confirmPurchaseIcon = Element(scene, "ConfirmIcon", &confirm.transform()).AddComponent<Image>();
  g.confirmCostText = Label(scene, "ConfirmCost", &confirm.transform());
  Text* yes = nullptr;
  Text* no = nullptr;
  Press(scene, "AcceptPurchase", &confirm.transform(), &yes)
      .onClick.AddListener(g, [](GarageSystem& s) { s.PurchaseCar(); });
  Press(scene, "CancelPurchase", &confirm.transform(), &no)
      .onClick.AddListener(g, [](GarageSystem& s) { s.ShowConfirmPurchase(false); });
  g.confirmPurchaseText = *yes;
  g.cancelPurchaseText = *no;
  confirm.SetActive(false);
  g.dinerosIcon = Sprite{"dineros"};
  g.orbesIcon = Sprite{"orbes"};
  g.purchasedColor = Color::green();
  g.notPurchasedColor = Color::gray();
  g.canPurchaseColor = Color::green();
  g.cantPurchaseColor = Color::red();
  g.colorCanRecolor = Color::white();
  g.colorNoRecolor = Color::gray();

  GameObject& picker = Element(scene, "ColorPicker", p);
  g.colorPicker.panel = picker;
  g.colorPicker.colorImg = Element(scene, "Preview", &picker.transform()).AddComponent<Image>();
  g.colorPicker.saturationBG = Element(scene, "PureHue", &picker.transform()).AddComponent<Image>();
  Slider& hue = Element(scene, "HueSlider", &picker.transform()).AddComponent<Slider>();
  Slider& sat = Element(scene, "SaturationSlider", &picker.transform()).AddComponent<Slider>();
  Slider& val = Element(scene, "ValueSlider", &picker.transform()).AddComponent<Slider>();
  // The three sliders report every change to the garage, so the preview follows a drag as it
  // happens and not only its end.
  hue.onValueChanged.AddListener(g, [](GarageSystem& s, float v) { s.ChangeHUE(v); });
  sat.onValueChanged.AddListener(g, [](GarageSystem& s, float v) { s.ChangeSaturation(v); });
  val.onValueChanged.AddListener(g, [](GarageSystem& s, float v) { s.ChangeValue(v); });
  g.colorPicker.hueSld = hue;
  g.colorPicker.saturationSld = sat;
  g.colorPicker.valueSld = val;
  Text* randomLabel = nullptr;
  Press(scene, "RandomColor", &picker.transform(), &randomLabel)
      .onClick.AddListener(g, [](GarageSystem& s) { s.RandomColor(); });
  g.colorPicker.randomColorText = *randomLabel;
  g.colorPicker.selectColorText = Label(scene, "SelectColorText", &picker.transform());
  Press(scene, "CloseColorPicker", &picker.transform()).onClick.AddListener(g, [](GarageSystem& s) {
    s.ShowColorPickerPanel(false);
  });
  // Picker and panel are closed only after their children are built and linked; both wait for the
  // garage to open them.
  picker.SetActive(false);
  panel.SetActive(false);

  GameObject& banner = Element(scene, "CarBanner", canvas, {800, 200});
  auto& group = banner.AddComponent<CanvasGroup>();
  // The banner is invisible through its alpha and lets touches through, yet its object stays
  // active so that its display component can run.
  group.alpha = 0.f;
  group.interactable = false;
  group.blocksRaycasts = false;
  DisplayCar& display = banner.AddComponent<DisplayCar>();
  display.canvasGroup = group;
  display.marcTMP = Label(scene, "CarMarca", &banner.transform());
  display.modelTMP = Label(scene, "CarModelo", &banner.transform());
  rig.banner = display;
  // Has to stay last: from here the garage system can wake, and by now its panel, templates and
  // the banner exist.
  host.SetActive(true);
  return rig;
}

}  // namespace gw
