// The demo city's hero part: completes the hero "Protagonista" with his movement rig
// and on-screen controls, builds the practice course (a low rooftop, a tall climbable
// tower, a zip sign), and adds the console's `show hero` and `hurt AMOUNT`.
#include <memory>
#include <string>

#include "city/demo_city.hpp"
#include "console/console.hpp"
#include "console/number_text.hpp"
#include "core/player_inventory.hpp"
#include "hero/balanceo_system.hpp"
#include "hero/buttons_ui.hpp"
#include "hero/hero_rig.hpp"
#include "hero/hero_special_attack.hpp"
#include "hero/hook_system.hpp"
#include "hero/object_pool.hpp"
#include "hero/touch_joystick.hpp"
#include "platform/game_object.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/kit/damage_log.hpp"
#include "platform/kit/free_climb.hpp"
#include "platform/kit/screen.hpp"
#include "platform/kit/swimming.hpp"
#include "platform/kit/third_person_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "session/game_session.hpp"
#include "session/interface_view.hpp"

namespace gw::app {
namespace {

void Block(Scene& scene, const char* name, Vec3 center, Vec3 size, int layer,
           const char* tag = "Untagged") {
  GameObject& b = scene.Create(name, Tag{tag}, Layer{layer});
  b.transform().SetPosition(center);
  b.AddComponent<BoxCollider>().size = size;
}

std::string YesNo(bool v) {
  return v ? "yes" : "no";
}

ThirdPersonController* Hero(Scene& scene) {
  GameObject* hero = scene.FindWithTag("Player");
  return hero ? hero->GetComponent<ThirdPersonController>() : nullptr;
}

// The play screen's buttons: the object of each, and the name `click` takes for it.
struct HeroButton {
  const char* object;
  const char* click;
  const char* help;
};
constexpr HeroButton kHeroButtons[] = {
    {"Jump", "Jump", "jump (and leave a wall or a zip)"},
    {"Balanceo", "Balanceo", "start or end a swing (shown in the air)"},
    {"Hook", "Hook", "zip to the spot ahead (shown when there is one)"},
    {"AttackButton", "Attack", ""},
    {"SpecialAttackButton", "Special", "the special attack (shown on the ground)"},
    {"AimOn", "AimOn", ""},
    {"AimOff", "AimOff", ""},
    {"Lockon", "Lockon", ""},
};

// Which of the play screen's buttons can be seen and touched, by the names `click`
// takes (with the groups above them: the combat buttons sit in the attack group).
std::string VisibleButtons(Scene& scene) {
  std::string out;
  for (const HeroButton& b : kHeroButtons) {
    GameObject* g = scene.Find(b.object);
    if (!g || !g->GetComponent<CanvasGroup>()) continue;
    const CanvasGroup::Rules rules = CanvasGroup::Combined(*g);
    if (rules.alpha > 0.f && rules.interactable)
      out += (out.empty() ? "" : " ") + std::string(b.click);
  }
  return out.empty() ? "(none)" : out;
}

// The medkit button's words: "2/3 (cooling down 7 s)", "0/3 (empty: video refill)".
std::string MedkitState() {
  ButtonsUI* ui = ButtonsUI::instance;
  PlayerInventory* p = PlayerInventory::Current();
  if (!ui || !p) return {};
  std::string text =
      std::to_string(p->medkit.curAmount) + "/" + std::to_string(p->medkit.maxAmount);
  const Text* cd = ui->medkitGraphics.medkitCDtext.get();
  if (ui->isCoolingDown())
    text += " (cooling down" + (cd && !cd->text.empty() ? " " + cd->text + " s" : "") + ")";
  else if (p->medkit.curAmount <= 0)
    text += " (empty: tap Medkit for a video refill)";
  return text;
}

// Why the medkit button takes no touch now, in the player's words.
std::string MedkitRefusal() {
  ButtonsUI* ui = ButtonsUI::instance;
  PlayerInventory* p = PlayerInventory::Current();
  if (!ui || !p) return {};
  if (ui->isCoolingDown()) {
    const Text* cd = ui->medkitGraphics.medkitCDtext.get();
    return "MedkitUse is cooling down" +
           (cd && !cd->text.empty() ? " (" + cd->text + " s left)" : std::string());
  }
  if (p->medkit.curAmount <= 0) return "MedkitUse is empty: tap Medkit for a video refill";
  return {};
}

// In the water or not, the head under it, and what the underwater view shows.
std::string WaterState(const ThirdPersonController& hero) {
  const auto* swim = hero.GetComponent<Swimming>();
  if (!swim || !swim->isSwimming()) return "no";
  std::string state = swim->isUnderWater() ? "under water" : "swimming";
  if (ButtonsUI* ui = ButtonsUI::instance) {
    const bool effect = ui->underwaterEffect && ui->underwaterEffect->activeSelf();
    const bool oxygen = ui->oxygenBar && ui->oxygenBar->activeSelf();
    state += std::string(" (water effect ") + (effect ? "shown" : "hidden") + ", oxygen bar " +
             (oxygen ? "shown" : "hidden") + ")";
  }
  return state;
}

void ShowHero(Scene& scene, Output& out) {
  ThirdPersonController* cc = Hero(scene);
  if (!cc) {
    out.Line("no hero");
    return;
  }
  const Vec3 p = cc->transform().position();
  out.Line("position: " + Position(p));
  out.Line("grounded: " + YesNo(cc->isGrounded()));
  out.Line("swinging: " + YesNo(BalanceoSystem::instance && BalanceoSystem::instance->balanceando));
  out.Line("zipping: " + YesNo(HookSystem::instance && HookSystem::instance->isHooking));
  out.Line("zip spot: " + YesNo(HookSystem::instance && HookSystem::instance->canHook));
  auto* climb = cc->GetComponent<FreeClimb>();
  out.Line("climbing: " + YesNo(climb && climb->isClimbing));
  out.Line("water: " + WaterState(*cc));
  out.Line("health: " + Decimals(cc->currentHealth(), 0) + "/" + std::to_string(cc->maxHealth) +
           (cc->isDead() ? " (dead)" : "") + (cc->isGodMode ? " (god mode)" : ""));
  if (const DamageLog* log = cc->GetComponent<DamageLog>()) {
    std::string hits = "last hits: " + std::to_string(log->total()) + " taken";
    for (int i = log->size() - 1; i >= 0; --i) {
      const DamageLog::Entry& e = log->at(i);
      hits +=
          (i == log->size() - 1 ? ": " : ", ") + ShownName(e.sender) + " " + Decimals(e.amount, 0);
    }
    out.Line(hits);
  }
  if (SpecialAttack* s = SpecialAttack::instance)
    out.Line("special charge: " + std::to_string(s->curSpecialResource) + "/" +
             std::to_string(s->maxSpecialResource) + (s->isAttacking ? " (attacking)" : "") +
             (s->canSpecialAttack ? " (ready)" : ""));
  if (PlayerInventory::Current()) out.Line("medkits: " + MedkitState());
  if (ButtonsUI* ui = ButtonsUI::instance) {
    // What the button panel shows: the charge bar and its missing points, the medkit's
    // video icon, and which camera joystick takes the thumb.
    const auto& bar = ui->specialAttackPanel;
    if (bar.sld) {
      const std::string missing = bar.cdTMP ? bar.cdTMP->text : std::string();
      out.Line("special bar: " + Decimals(bar.sld->value(), 0) + "/" +
               Decimals(bar.sld->maxValue(), 0) +
               (missing.empty() ? " (full)" : " (" + missing + " missing)"));
    }
    const Image* icon = ui->medkitGraphics.Adicon.get();
    out.Line(std::string("medkit video icon: ") +
             (icon && icon->isActiveAndEnabled() ? "shown" : "hidden"));
    const CanvasGroup* swing = ui->cameraJoystickHideCanvasGroup.get();
    out.Line(std::string("camera joystick: ") +
             (swing && swing->alpha > 0.f ? "swingcamera" : "camera"));
  }
  out.Line("buttons: " + VisibleButtons(scene));
}

// `show pools`: per pooled template, the copies waiting and those out in the scene.
void ShowPools(Scene& scene, Output& out) {
  if (ObjectPool::pool.empty()) out.Line("(no pools)");
  for (const auto& [id, queue] : ObjectPool::pool) {
    GameObject* parent = ObjectPool::GetParent(id);
    std::string name = parent ? parent->name : std::to_string(id);
    if (name.ends_with(" Pool")) name.resize(name.size() - 5);
    int free = 0;
    for (const Ref<GameObject>& copy : queue)
      if (copy && !copy->activeSelf()) ++free;
    int out_ = 0;
    const std::string copyName = name + "(Clone)";
    for (GameObject* g : scene.objects())
      if (g && g->name == copyName && g->activeInHierarchy()) ++out_;
    out.Line(name + ": " + std::to_string(free) + " free, " + std::to_string(out_) + " out");
  }
}

// Gives the play screen its rectangles, in the engine's screen pixels (the joysticks
// already sit there): the panel becomes a canvas of the screen's size, the buttons a
// cluster above the camera joystick, the medkit on the left, the special charge bar
// above the buttons. Nothing the game reads changes; a window draws and hits them.
void LayOutPlayScreen(Scene& scene, HeroRig& rig) {
  if (!rig.panel) return;
  const Vec2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  const float w = screen.x / 1280.f;
  auto place = [&](GameObject* g, Vec2 at, Vec2 size, bool local = true) -> RectTransform* {
    if (!g) return nullptr;
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) rt = &g->AddComponent<RectTransform>();
    rt->sizeDelta = size * w;
    if (local) g->transform().localPosition = Vec3{at.x * w, at.y * w, 0};
    return rt;
  };
  auto tint = [](GameObject* g, Color c) {
    if (g && !g->GetComponent<Image>()) g->AddComponent<Image>().color = c;
  };
  GameObject& panel = *rig.panel;
  place(&panel, {0, 0}, screen / w)->pivot = Vec2{0, 0};
  panel.AddComponent<CanvasScaler>().referenceResolution = screen;
  const Color button{1, 1, 1, 0.45f}, stick{1, 1, 1, 0.2f};
  for (const auto& [name, at] :
       {std::pair{"Jump", Vec2{1190, 320}}, std::pair{"Balanceo", Vec2{1070, 320}},
        std::pair{"Hook", Vec2{950, 320}}, std::pair{"Attack", Vec2{1190, 440}},
        std::pair{"SpecialAttackButton", Vec2{1070, 440}}, std::pair{"AimOn", Vec2{950, 440}}}) {
    GameObject* g = scene.Find(name);
    if (!g || g->transform().parent() != &panel.transform()) continue;
    place(g, at, {100, 100});
    tint(g, button);
  }
  for (const Ref<TouchJoystick>& j : {rig.moveJoystick, rig.cameraJoystick, rig.cameraJoystickHide})
    if (j) {
      const float range = static_cast<float>(j->RangeForScreen()) / w;
      place(&j->gameObject(), {}, Vec2{range, range} * 2.f, false);
      tint(&j->gameObject(), stick);
    }
  if (ButtonsUI* ui = rig.buttons.get()) {
    if (Image* bg = ui->medkitGraphics.medkitBgImg.get()) {
      GameObject& medkit = bg->gameObject();
      place(&medkit, {80, 420}, {110, 110});
      place(ui->medkitGraphics.medkitImg ? &ui->medkitGraphics.medkitImg->gameObject() : nullptr,
            {0, 0}, {90, 90});
      place(ui->medkitGraphics.Adicon ? &ui->medkitGraphics.Adicon->gameObject() : nullptr,
            {40, 40}, {30, 30});
      for (Text* t :
           {ui->medkitGraphics.medkitAmountText.get(), ui->medkitGraphics.medkitCDtext.get()})
        if (t) {
          place(&t->gameObject(), {0, t == ui->medkitGraphics.medkitAmountText.get() ? -70.f : 0.f},
                {110, 36});
          t->fontSize = 28;
          t->alignment = TextAlignment::Center;
        }
    }
    if (ui->specialAttackPanel.img) {
      GameObject& charge = ui->specialAttackPanel.img->gameObject();
      place(&charge, {1070, 540}, {360, 24});
      if (ui->specialAttackPanel.sld)
        place(&ui->specialAttackPanel.sld->gameObject(), {0, 0}, {340, 14});
    }
  }
  // The combat buttons fill the attack button's place (one shows at a time); the
  // lock-on button beside it, the sniper zoom above the buttons, the weapon and its
  // rounds at the top right.
  for (const char* name : {"AttackButton", "AimOn", "AimOff"}) {
    place(scene.Find(name), {0, 0}, {100, 100});
    tint(scene.Find(name), button);
  }
  place(scene.Find("Lockon"), {950, 440}, {100, 100});
  place(scene.Find("SniperSlider"), {1230, 660}, {30, 240});
  place(scene.Find("WeaponDisplay"), {1180, 680}, {120, 60});
  place(scene.Find("AmmoDisplay"), {1180, 630}, {120, 36});
}

void BuildHero(CityContext& city) {
  Scene& scene = city.scene();
  const nlohmann::json& data = city.Part();

  Block(scene, "Ground", Vec3{0, -0.5f, 0}, Vec3{600, 1, 600}, kLayerGround);
  // The practice course ahead of the spawn (the hero looks along +x).
  Block(scene, "Rooftop", ReadVec(data, "rooftopCenter", {23, 1, -8}),
        ReadVec(data, "rooftopSize", {14, 2, 24}), kLayerClimbable, "FreeClimb");
  Block(scene, "ZipSign", ReadVec(data, "signCenter", {12, 14, 40}), Vec3{8, 4, 1}, kLayerHookable);

  HeroRigOptions o;
  o.hero = scene.Find("Protagonista");
  const CitySpot spawn = city.Spot("spawn");
  o.position = spawn.position;
  o.yaw = spawn.euler.y;
  o.zipMask = LayerMask::GetMask({kLayerClimbable, kLayerHookable, kCityBlockLayer});
  o.groundMask =
      LayerMask::GetMask({kLayerGround, kLayerClimbable, kLayerHookable, kCityBlockLayer});
  o.climbMask = LayerMask::GetMask({kLayerClimbable, kCityBlockLayer});
  o.targetOffset = ReadVec(data, "anchorOffset", o.targetOffset);
  HeroRig rig = BuildHeroRig(scene, o);
  LayOutPlayScreen(scene, rig);

  if (PlayerInventory* p = o.hero ? o.hero->GetComponent<PlayerInventory>() : nullptr) {
    p->medkit.curAmount = data.value("medkits", 3);
    p->medkit.maxAmount = data.value("maxMedkits", 3);
    p->medkit.cooldown = data.value("medkitCooldown", 10.f);
  }

  GameSession& s = city.session();
  auto addStick = [&s](const char* name, Ref<TouchJoystick> stick) {
    s.AddJoystick(name, GameSession::Joystick{
                            [stick](Vec2 v) {
                              if (!stick) return;
                              const Vec3 start = stick->m_StartPos;
                              const float range = static_cast<float>(stick->RangeForScreen());
                              const Vec2 at{start.x + v.x * range, start.y + v.y * range};
                              if (!stick->lockCamera || !stick->cameraJoystick)
                                stick->OnPointerDown(at);
                              stick->OnDrag(at);
                            },
                            [stick] {
                              if (stick) stick->OnPointerUp(Vec2{0, 0});
                            },
                            stick ? Ref<GameObject>(stick->gameObject()) : Ref<GameObject>()});
  };
  addStick("move", rig.moveJoystick);
  // The camera joystick is the aim control: its touches go through the interface's
  // pointer dispatch, so that every handler on it takes them (the joystick, and while
  // aiming the lock-on touch).
  const Ref<TouchJoystick> aimStick = rig.cameraJoystick;
  s.AddJoystick("camera",
                GameSession::Joystick{
                    [aimStick](Vec2 v) {
                      if (!aimStick) return;
                      const Vec3 start = aimStick->m_StartPos;
                      const float range = static_cast<float>(aimStick->RangeForScreen());
                      const Vec2 at{start.x + v.x * range, start.y + v.y * range};
                      GameObject& control = aimStick->gameObject();
                      if (!aimStick->lockCamera) ui::PointerDown(control, at);
                      ui::Drag(control, at);
                    },
                    [aimStick] {
                      if (aimStick) ui::PointerUp(aimStick->gameObject(), Vec2{0, 0});
                    },
                    aimStick ? Ref<GameObject>(aimStick->gameObject()) : Ref<GameObject>()});
  addStick("swingcamera", rig.cameraJoystickHide);

  // The button panel is drawn below everything else; its buttons hold the virtual
  // buttons the hero reads, the joysticks write the axes.
  if (rig.panel) s.AddPanel("ButtonsUI", *rig.panel, PanelOptions(kLayerPlay));
  // The special charge bar shows the charge; only the game fills it.
  if (rig.buttons && rig.buttons->specialAttackPanel.sld)
    rig.buttons->specialAttackPanel.sld->interactable = false;
  for (const HeroButton& b : kHeroButtons)
    if (*b.help) s.AddButton(b.click, scene.Find(b.object), b.help);
  s.AddButton("RT", nullptr, "fire (the aim joystick holds it while a target is in sight)");
  for (const auto& [axis, help] :
       {std::pair{"Horizontal", "movement, right"}, std::pair{"Vertical", "movement, forward"},
        std::pair{"CameraX", "camera joystick, x"}, std::pair{"CameraY", "camera joystick, y"},
        std::pair{"CameraHideX", "swing camera joystick, x"},
        std::pair{"CameraHideY", "swing camera joystick, y"}})
    s.AddAxis(axis, help);
  s.AddKey("E", "enter a car nearby, or leave the one being driven");
  s.DescribeControl("MedkitUse", {MedkitState, MedkitRefusal});

  s.SetHudField("Health", [&s] {
    ThirdPersonController* cc = Hero(s.world().scene());
    return cc ? Decimals(cc->currentHealth(), 0) : std::string("-");
  });
  s.AddShowTopic("hero",
                 "the hero: position, grounded, swinging, zipping, climbing, water, health, last "
                 "hits taken, special charge, medkits, visible buttons",
                 [&s](Output& out) { ShowHero(s.world().scene(), out); });
  s.AddShowTopic("pools", "the object pools: per template, the copies free and out",
                 [&s](Output& out) { ShowPools(s.world().scene(), out); });
}

const bool kHeroCityPart = RegisterCityPart("hero", BuildHero, kCityOrderHero);

const bool kHeroCityCommands = RegisterCommands([](Console& c, GameSession& s) {
  c.Register("hurt", "hurt AMOUNT", "damage the hero by AMOUNT, as a hit would",
             [&s](const CommandArgs& a, Output& out) {
               a.Expect(1, 1);
               const float amount = a.Float(1);
               if (!(amount >= 0.f) || amount > 1e6f)
                 throw CommandError("AMOUNT must be between 0 and 1000000");
               ThirdPersonController* cc = Hero(s.world().scene());
               if (!cc) throw CommandError("no hero in this scene");
               const float before = cc->currentHealth();
               cc->TakeDamage(amount);
               out.Line("health: " + Decimals(before, 0) + " -> " +
                        Decimals(cc->currentHealth(), 0) + (cc->isImmortal ? " (immune)" : ""));
             });
});

}  // namespace
}  // namespace gw::app
