/*
 * Loads fighter numbers from JSON over built-in defaults and builds armed units from them.
 * ReadFighterTuning starts with a default FighterTuning and overwrites the fields that are present
 * with the right type; MakeFighter then copies one UnitTuning into the navigation agent, the AI
 * controller and, for shooters, a gun object.
 */
#include "police/fighter_tuning.hpp"

#include "platform/ai/ai_controller.hpp"
#include "platform/ai/nav_mesh_agent.hpp"
#include "platform/ai/shooter_weapon.hpp"
#include "platform/scene.hpp"

namespace gw {
namespace {

void Read(const nlohmann::json& j, const char* key, float& into) {
  // The contains test must come first, since operator[] on a const JSON object requires the key to
  // exist. A value of the wrong type is ignored like a missing one.
  if (j.contains(key) && j[key].is_number()) into = j[key].get<float>();
}

// Fields are replaced one by one: {"damage": 5} for the cop changes its damage and leaves its rate
// at 0.55.
void ReadUnit(const nlohmann::json& j, UnitTuning& u) {
  if (!j.is_object()) return;
  if (j.contains("weapon") && j["weapon"].is_string()) u.weapon = j["weapon"].get<std::string>();
  Read(j, "damage", u.damage);
  Read(j, "rate", u.rate);
  Read(j, "spread", u.spread);
  Read(j, "range", u.range);
  Read(j, "reactionTime", u.reactionTime);
  Read(j, "detectRange", u.detectRange);
  Read(j, "fieldOfView", u.fieldOfView);
  Read(j, "speed", u.speed);
}

}  // namespace

FighterTuning ReadFighterTuning(const nlohmann::json& fighters) {
  FighterTuning t;
  if (!fighters.is_object()) return t;
  if (fighters.contains("cop")) ReadUnit(fighters["cop"], t.cop);
  if (fighters.contains("specialCop")) ReadUnit(fighters["specialCop"], t.specialCop);
  if (fighters.contains("bandit")) ReadUnit(fighters["bandit"], t.bandit);
  if (fighters.contains("banditGunner")) ReadUnit(fighters["banditGunner"], t.banditGunner);
  if (fighters.contains("helicopter") && fighters["helicopter"].is_object()) {
    const nlohmann::json& h = fighters["helicopter"];
    HelicopterTuning& ht = t.helicopter;
    Read(h, "gunDamage", ht.gunDamage);
    Read(h, "gunSpread", ht.gunSpread);
    Read(h, "gunRange", ht.gunRange);
    Read(h, "missileDamage", ht.missileDamage);
    Read(h, "missileRadius", ht.missileRadius);
    Read(h, "missileSpeed", ht.missileSpeed);
    Read(h, "missileSpread", ht.missileSpread);
  }
  return t;
}

// Adds new components without looking for existing ones, so call it once per unit.
void MakeFighter(GameObject& unit, const UnitTuning& t, int obstacleLayers) {
  Scene& scene = unit.scene();
  NavMeshAgent& agent = unit.AddComponent<NavMeshAgent>();
  agent.speed = t.speed;
  AIController* ai = nullptr;
  if (t.weapon == "melee") {
    MeleeAIController& melee = unit.AddComponent<MeleeAIController>();
    melee.stats.meleeDamage = t.damage;
    ai = &melee;
  } else {
    ShooterAIController& shooter = unit.AddComponent<ShooterAIController>();
    // The gun is created as a child of the unit, named after the weapon, with its position given
    // in the unit's local space.
    GameObject& gun = scene.Create(t.weapon, &unit.transform());
    gun.transform().localPosition = Vec3{0.3f, 1.4f, 0.5f};
    ShooterWeapon& w = gun.AddComponent<ShooterWeapon>();
    w.damage = t.damage;
    w.spread = t.spread;
    // The weapon reaches as far as the unit can see, while the AI attacks from t.range: for the
    // default cop, 60 against 18.
    w.range = t.detectRange;
    w.shootFrequency = t.rate;
    shooter.weapon = &w;
    ai = &shooter;
  }
  // Both branches set ai, so the shared stats are filled once for either kind of controller.
  FighterStats& s = ai->stats;
  s.attackRange = t.range;
  s.attacksPerSecond = t.rate;
  s.reactionTime = t.reactionTime;
  s.detectRange = t.detectRange;
  s.fieldOfView = t.fieldOfView;
  s.chaseSpeed = t.speed;
  ai->obstacleLayers = obstacleLayers;
}

}  // namespace gw
