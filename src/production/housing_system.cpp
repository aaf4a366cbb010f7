/*
 * Runs the production tables: goods and upgrades are not ticked but worked out from stored start
 * times whenever a panel is shown or a button pressed. The button methods act on the table of
 * curMesa, check its state again, change table and inventory, then redraw through ShowPanel.
 * ShowPanel leads to SetMaxProduction, Produced and, for a running upgrade, checkUpgrading, which
 * may itself finish the upgrade and call ShowPanel again. Start times must therefore be written
 * before the redraw that reads them.
 */
#include "production/housing_system.hpp"

#include <algorithm>
#include <cstdio>

#include "core/contracts/production_tables.hpp"
#include "core/contracts/rating.hpp"
#include "core/contracts/rewarded_ads.hpp"
#include "core/player_inventory.hpp"
#include "core/save_game.hpp"
#include "menu/inventario_audio.hpp"
#include "menu/menu_manager.hpp"
#include "platform/clock.hpp"
#include "platform/inventory/item_manager.hpp"
#include "platform/io/number_format.hpp"
#include "platform/world.hpp"
#include "production/mesa_produccion.hpp"
#include "text/translate.hpp"

namespace gw {

namespace {

// The order must match the clips array in PlayMesaSound, which is indexed by these values.
enum MesaSound { kShow, kHide, kButton, kClaim, kUnlocked };

void SetText(const Ref<Text>& label, std::string_view value) {
  if (label) label->SetText(value);
}
void SetActive(const Ref<GameObject>& g, bool value) {
  if (g) g->SetActive(value);
}
void SetInteractable(const Ref<Button>& b, bool value) {
  if (b) b->interactable = value;
}
// An ID without an icon leaves the previous sprite in place.
void SetSprite(const Ref<Image>& img, const std::vector<Sprite>& icons, int ID) {
  if (img && ID >= 0 && ID < static_cast<int>(icons.size())) img->sprite = icons[ID];
}
// Reads 0 outside the list, so a tier with no entry gets zero hours instead of an invalid access.
int At(const std::vector<int>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0;
}
// base^n in single precision by repeated products (exact for the game's bases).
float PowF(float base, int n) {
  // A zero or negative n skips the loop and gives 1; 1.25 with n = 2 gives 1.5625.
  float r = 1.f;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}
// Products of hours and rates are computed in 64 bits and pinned to the int range here instead of
// wrapping.
int Saturate(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void HousingSystem::Awake() {
  instance = this;
  ProductionTables& tables = ProductionTables::Of(world());
  // The callbacks capture nothing and look instance up at call time, so after OnDestroy they yield
  // null or do nothing instead of reaching a destroyed object.
  tables.mesa = []() -> std::vector<Mesa>* { return instance ? &instance->mesa : nullptr; };
  tables.refreshTables = [] {
    if (instance) instance->RefreshStations();
  };
  ClampTiers();
}

void HousingSystem::OnDestroy() {
  // A newer system may already have registered itself; its registration is left alone.
  if (instance == this) instance = nullptr;
}

Mesa* HousingSystem::Table(int ID) noexcept {
  return ID >= 0 && ID < static_cast<int>(mesa.size()) ? &mesa[ID] : nullptr;
}
const Mesa* HousingSystem::Table(int ID) const noexcept {
  return ID >= 0 && ID < static_cast<int>(mesa.size()) ? &mesa[ID] : nullptr;
}

int HousingSystem::CurrentID() const {
  // With no station open the result is -1, for which Table returns null, so the button methods
  // stop early.
  return curMesa ? curMesa->ID : -1;
}

void HousingSystem::ClampTiers() noexcept {
  for (Mesa& m : mesa) m.tier = std::clamp(m.tier, 0, kMaxTier);
}

void HousingSystem::RefreshStations() {
  ClampTiers();
  std::vector<MesaProduccion*> stations = scene().FindObjectsOfType<MesaProduccion>();
  for (int i = 0; i < static_cast<int>(stations.size()); ++i) {
    // Called for its side effect: it refreshes the elapsed, total and remaining hours of table i.
    // The result is dropped, so no tier is stepped here.
    isFinished(i, false);
    stations[i]->SetGraphics();
  }
}

std::string HousingSystem::Format(long long value, const char* format) const {
  return FormatNumber(value, format, world().app().cultureName);
}

std::string HousingSystem::ShortTime(std::int64_t packed) const {
  const LocalDateTime t = UnpackLocalDate(packed, world().clock().utcOffsetMinutes());
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
  return buf;
}

std::string HousingSystem::ShortDate(std::int64_t packed) const {
  const LocalDateTime t = UnpackLocalDate(packed, world().clock().utcOffsetMinutes());
  char buf[24];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buf;
}

void HousingSystem::PlayMesaSound(int which) {
  InventarioAudio* a = InventarioAudio::instance;
  if (!a) return;
  // Indexed by MesaSound, so which must stay within 0..4.
  const AudioClip* clips[] = {&a->mesaShowPanel, &a->mesaHidePanel, &a->mesaButton,
                              &a->mesaClaimClip, &a->mesaUnlocked};
  a->PlaySound(*clips[which], true);
}

void HousingSystem::MoneyChanged(bool dineros, bool orbes) {
  if (MenuManager::instance)
    MenuManager::instance->CheckMoney(dineros, orbes, false);
  else
    SaveGame::Request();
}

// --- Queries

bool HousingSystem::canUnlock(int ID) const {
  const Mesa* m = Table(ID);
  const PlayerInventory* p = PlayerInventory::Current();
  return m && p && p->Orbes >= m->orbCostUnlock;
}

bool HousingSystem::canUpgrade(int ID) const {
  const Mesa* m = Table(ID);
  const PlayerInventory* p = PlayerInventory::Current();
  return m && p && p->Dineros >= CalcUpgradeCost(ID, m->tier);
}

bool HousingSystem::canFinish(int cost) const {
  const PlayerInventory* p = PlayerInventory::Current();
  return p && p->Orbes >= cost;
}

int HousingSystem::CalcProduction(int ID, int tier) const {
  const Mesa* m = Table(ID);
  // -1 stands for the table's present tier.
  if (tier == -1) tier = m ? m->tier : 0;
  if (ID == 0) {
    // Table 0 uses fixed amounts and ignores productionBase: tier 3 gives 5, while tier 0 or one
    // outside 1..5 gives 1.
    static constexpr int kOrbs[] = {1, 2, 3, 5, 7, 9};
    return tier >= 1 && tier <= 5 ? kOrbs[tier] : 1;
  }
  if (!m) return 0;
  const int t = std::clamp(tier, 0, kMaxTier);
  // Grows by a quarter per tier: a base of 100 at tier 2 gives 156.25, rounded to 156.
  return RoundToInt(PowF(1.25f, t) * static_cast<float>(m->productionBase));
}

int HousingSystem::CalcUpgradeCost(int ID, int tier) const {
  const Mesa* m = Table(ID);
  if (!m) return 0;
  // The tier passed in is the one being left, so the step from tier 0 costs exactly costBase. For
  // table 0 with a costBase of 100, leaving tier 3 costs 100 * 8 = 800.
  const float g = ID == 0 ? 2.f : ID == 1 ? 1.75f : 1.5f;
  return RoundToInt(PowF(g, std::max(tier, 0)) * static_cast<float>(m->costBase));
}

// Charges 2.5 orbs per remaining hour, so 4 hours cost 10.
int HousingSystem::CheckOrbCost(int hours) noexcept {
  // Hours past the end (a clock moved back) cost nothing rather than paying orbs.
  return std::max(0, RoundToInt(static_cast<float>(hours) * 2.5f));
}

int HousingSystem::CheckReduceTime(int Tier) const {
  // Indexed by the tier being built, one above the current one, as in ReduceTimeRoutine.
  return At(sharedVariables.hoursPerAdd, Tier + 1);
}

std::string HousingSystem::nameTable(int ID) const {
  if (ID == 0) return std::string(Translate::Text(Translate::_orbTable));
  if (ID == 1) return std::string(Translate::Text(Translate::_dinerosTable));
  const TextEntry* ammo[] = {&Translate::_pistol,  &Translate::_smg,    &Translate::_rifle,
                             &Translate::_shotgun, &Translate::_sniper, &Translate::_rocket};
  // Tables 2..7 map to ammo[0..5], so ID 3 is the smg bench; other IDs get an empty name.
  if (ID < 2 || ID > 7) return {};
  return std::string(Translate::Text(Translate::_workbench)) + "<br>" +
         std::string(Translate::Text(*ammo[ID - 2]));
}

// Returns the whole hours since lastTime and also writes to the table: a zero lastTime is set to
// now, so a table never counted before starts at 0 hours instead of a huge span. At 2 h 59 min the
// result is 2.
int HousingSystem::Transcurrido(int ID) {
  Mesa* m = Table(ID);
  if (!m) return 0;
  const Clock& clock = world().clock();
  const LocalDateTime now = clock.Now();
  if (IsZeroDate(UnpackLocalDate(m->lastTime, clock.utcOffsetMinutes())))
    m->lastTime = clock.PackedNow();
  m->lastTimeStr = ShortTime(m->lastTime);
  const LocalDateTime last = UnpackLocalDate(m->lastTime, clock.utcOffsetMinutes());
  // Whole hours, truncated toward zero (negative while the clock stands before lastTime).
  return Saturate((LocalTicks(now) - LocalTicks(last)) / kTicksPerHour);
}

bool HousingSystem::isFinished(int ID, bool forceFinish) {
  // A forced finish returns before the hour fields are touched, so they keep their last computed
  // values.
  if (forceFinish) return true;
  Mesa* m = Table(ID);
  if (!m) return false;
  const Clock& clock = world().clock();
  const LocalDateTime start = UnpackLocalDate(m->upgradeStart, clock.utcOffsetMinutes());
  m->horasUpgrading = Saturate((LocalTicks(clock.Now()) - LocalTicks(start)) / kTicksPerHour);
  // Hours are looked up for the tier being built; above tier 4 the old total stays. Example: at
  // tier 1 with UpgradeHours[2] = 8, a start 4 h 20 min ago gives 4 elapsed and 4 remaining, not
  // finished.
  if (m->tier <= 4) m->totalHours = At(sharedVariables.UpgradeHours, m->tier + 1);
  m->remainingHours = m->totalHours - m->horasUpgrading;
  return m->horasUpgrading >= m->totalHours;
}

// --- State updates

void HousingSystem::SaveNewDateTime(int ID) {
  if (Mesa* m = Table(ID)) m->lastTime = world().clock().PackedNow();
}

// Sets the cap that Produced applies, so it has to run first. With 8 accumulated hours allowed and
// 156 per hour the cap is 1248.
void HousingSystem::SetMaxProduction(int ID) {
  Mesa* m = Table(ID);
  if (!m) return;
  const int tier = std::clamp(m->tier, 0, kMaxTier);
  m->maxProduction =
      Saturate(static_cast<long long>(At(sharedVariables.maxAccumulatedHours, tier)) *
               CalcProduction(ID, -1));
  if (Slider* s = sharedVariables.productionPanel.slider.get())
    s->SetMaxValue(static_cast<float>(m->maxProduction));
}

void HousingSystem::Produced(int ID) {
  Mesa* m = Table(ID);
  if (!m) return;
  // The whole span is valued at the present tier's rate. At 156 per hour and a cap of 1248, 3
  // hours give 468, while 10 hours give 1560 and are cut to 1248.
  const long long goods = static_cast<long long>(Transcurrido(ID)) * CalcProduction(ID, -1);
  m->curProduction = Saturate(std::min<long long>(goods, m->maxProduction));
}

// Guards each place that would finish or shorten an upgrade, so a late press or reward cannot step
// a table that is locked, idle or at the top tier.
bool HousingSystem::CanStep(int ID) const {
  const Mesa* m = Table(ID);
  return m && m->unlocked && m->isUpgrading && m->tier < kMaxTier;
}

// Finishes the upgrade if its time is up or forceFinish is set, otherwise refreshes the countdown
// texts. ID has to be the open table, because the claim made on finishing pays out CurrentID; the
// callers in this file see to that.
void HousingSystem::checkUpgrading(int ID, bool forceFinish) {
  Mesa* m = Table(ID);
  if (!m) return;
  if (!CanStep(ID)) {
    // Nothing runs: no tier to step (a stale finish, or a table at tier 5).
    m->isUpgrading = false;
    return;
  }
  // Cleared before the claim and redraw below: both reach ShowPanel, which would come back into
  // this method if the table still counted as upgrading.
  m->isUpgrading = !isFinished(ID, forceFinish);
  if (!m->isUpgrading) {
    // Goods are paid out before the tier rises; otherwise the hours already worked would be valued
    // at the new tier's rate.
    if (m->curProduction > 0) ClaimProduction();
    m->tier = std::min(m->tier + 1, kMaxTier);
    ShowPanel(true);
    return;
  }
  const UpgradingPanel& p = sharedVariables.upgradingPanel;
  // Priced from the hours isFinished has just updated; Finish charges from the same
  // remainingHours, so price shown and price paid agree.
  const int c = CheckOrbCost(m->remainingHours);
  SetText(p.remainingText, std::string(Translate::Text(Translate::_remaining)) + ": ~" +
                               std::to_string(m->remainingHours) + "h");
  SetText(p.orbCostText, std::to_string(c));
  SetText(p.timePerAdText, std::to_string(CheckReduceTime(m->tier)));
  SetText(p.FinishText, Translate::Text(Translate::_finish));
  SetText(p.ReduceTimeText, Translate::Text(Translate::_reduceTime));
  SetInteractable(p.finishNowButton, canFinish(c));
}

// --- Buttons

void HousingSystem::Purchase() {
  const int ID = CurrentID();
  Mesa* m = Table(ID);
  PlayerInventory* p = PlayerInventory::Current();
  if (!m || !p) return;
  if (m->unlocked || !canUnlock(ID)) {
    ShowPanel(true);  // a stale button: already bought, or the orbs are gone
    return;
  }
  PlayMesaSound(kUnlocked);
  m->unlocked = true;
  p->AddOrbes(-static_cast<std::int64_t>(m->orbCostUnlock));
  if (curMesa) curMesa->SetGraphics();
  // The redraw also starts production: with the table now unlocked it reaches Transcurrido, which
  // sets a still zero lastTime to now.
  ShowPanel(true);
  MoneyChanged(false, true);
}

void HousingSystem::Upgrade() {
  const int ID = CurrentID();
  Mesa* m = Table(ID);
  PlayerInventory* p = PlayerInventory::Current();
  if (!m || !p) return;
  // The button may be out of date, so the state and the price are checked again; a refusal just
  // redraws the panel.
  if (!m->unlocked || m->isUpgrading || m->tier >= kMaxTier || !canUpgrade(ID)) {
    ShowPanel(true);
    return;
  }
  PlayMesaSound(kButton);
  m->isUpgrading = true;
  // Priced at the current tier, which stays unchanged until checkUpgrading finishes the upgrade.
  p->AddDineros(-static_cast<std::int64_t>(CalcUpgradeCost(ID, m->tier)));
  // Must be set before ShowUpgradingPanel, which checks the elapsed time at once; a start left
  // from an earlier upgrade could finish this one immediately.
  m->upgradeStart = world().clock().PackedNow();
  m->upgradeStartStr = ShortDate(m->upgradeStart);
  ShowUpgradingPanel(true);
  ShowUpgradePanel(false, -1);
  MoneyChanged(true, false);
}

void HousingSystem::Finish() {
  const int ID = CurrentID();
  Mesa* m = Table(ID);
  PlayerInventory* p = PlayerInventory::Current();
  if (!m || !p) return;
  // Uses the remaining hours as last computed by isFinished, without reading the clock again.
  const int cost = CheckOrbCost(m->remainingHours);
  if (!CanStep(ID) || !canFinish(cost)) {
    ShowPanel(true);
    return;
  }
  PlayMesaSound(kButton);
  p->AddOrbes(-static_cast<std::int64_t>(cost));
  // Forcing skips the time check, so the tier steps now, with uncollected goods claimed on the
  // way.
  checkUpgrading(ID, true);
  MoneyChanged(false, true);
}

void HousingSystem::ReduceTimeUpgrade() {
  PlayMesaSound(kButton);
  // A new press replaces a request still waiting (its video was closed or failed).
  if (reduceTime_) StopSequence(reduceTime_);
  // Both flags are reset so that a reward left from an earlier request cannot count for this
  // press.
  waitingRewarded = false;
  bonusReward = false;
  const RewardedAds& service = RewardedAds::Of(world());
  if (Ask(service.available, false, RewardType::reduceTime)) {
    // Raised before show, so an answer arriving during that call is not overwritten. With no video
    // available it stays false, and the routine goes straight on without a boost.
    waitingRewarded = true;
    Call(service.show, RewardType::reduceTime);
  }
  reduceTime_ = StartSequence(ReduceTimeRoutine(CurrentID()));
}

// Waits while the video runs; the boost goes to the table it was asked for, once.
Sequence HousingSystem::ReduceTimeRoutine(int ID) {
  while (waitingRewarded) co_await NextFrame{};
  // Copied and cleared together, so one reward shortens one upgrade.
  const bool boost = bonusReward;
  bonusReward = false;
  if (boost && CanStep(ID)) {
    Mesa& m = mesa[ID];
    const int hours = At(sharedVariables.hoursPerAdd, m.tier + 1);
    // Moving the start back lengthens the elapsed time: with a reward of 2 hours, a start at 10:00
    // becomes 08:00.
    m.upgradeStart -= static_cast<std::int64_t>(hours) * kTicksPerHour;
    m.upgradeStartStr = ShortDate(m.upgradeStart);
  }
  // If another table, or none, is open by now, the shorter time is still stored; the upgrade is
  // then checked when its own panel is shown.
  if (CurrentID() == ID) {
    checkUpgrading(ID, false);
    ShowPanel(true);
  }
  SaveGame::Request();
}

void HousingSystem::ClaimProduction() {
  const int ID = CurrentID();
  Mesa* m = Table(ID);
  PlayerInventory* p = PlayerInventory::Current();
  if (!m || !p) return;
  PlayMesaSound(kClaim);
  // Copied first, because ShowPanel below recomputes curProduction from the new lastTime.
  const int amount = m->curProduction;
  if (ID == 0) {
    p->AddOrbes(amount);
  } else if (ID == 1) {
    p->AddDineros(amount);
  } else if (ItemManager::instance && ID - 2 < static_cast<int>(ammoID.size())) {
    // Ammo benches start at ID 2, so ID 2 uses ammoID[0]; a bench beyond the list adds no item.
    ItemReference ref;
    ref.id = ammoID[ID - 2];
    ref.amount = amount;
    ItemManager::instance->AddItem(ref, false);
  }
  // Restarts the count before the redraw, which then finds 0 hours and so empties an unlocked
  // table. A part of an hour not yet counted is dropped.
  SaveNewDateTime(ID);
  ShowPanel(true);
  if (ID <= 1)
    MoneyChanged(ID == 1, ID == 0);
  else
    SaveGame::Request();
  // Opened last with the copied amount, since the table itself already shows its new count.
  ShowClaimedPanel(true, amount);
}

void HousingSystem::AcceptClaimed() {
  PlayMesaSound(kUnlocked);
  ShowClaimedPanel(false, 0);
  Call(Rating::Of(world()).checkRequestReview);
}

void HousingSystem::PlayCloseSound() {
  PlayMesaSound(kHide);
}

void HousingSystem::TestAddTimeUpgrade() {
  if (Mesa* m = Table(CurrentID())) {
    // Pretends time has passed by moving the start back; since whole hours count, 90 minutes from
    // a fresh start advance the upgrade by 1 hour.
    m->upgradeStart -= static_cast<std::int64_t>(TestTimeMinutes) * 60 * kTicksPerSecond;
    m->upgradeStartStr = ShortDate(m->upgradeStart);
  }
  ShowPanel(true);
}

void HousingSystem::TestAddTimeProduction() {
  if (Mesa* m = Table(CurrentID()))
    m->lastTime -= static_cast<std::int64_t>(TestTimeMinutes) * 60 * kTicksPerSecond;
  ShowPanel(true);
}

// --- Panels

void HousingSystem::ShowPanel(bool value) {
  SharedVariablesMesa& v = sharedVariables;
  const int ID = CurrentID();
  Mesa* m = Table(ID);
  if (value && m) {
    const int tier = std::clamp(m->tier, 0, kMaxTier);
    // Tier 0 shows no number and no badge.
    SetText(v.generalPanel.tierText, tier > 0 ? std::to_string(tier) : std::string());
    SetActive(v.generalPanel.tierBG, tier > 0);
    if (Text* name = v.generalPanel.nameText.get()) {
      name->SetText(nameTable(ID));
      if (tier < static_cast<int>(v.tierColor.size())) name->color = v.tierColor[tier];
    }
    // The two calls get opposite values, so a table offers either its purchase or its production.
    ShowUnlockPanel(!m->unlocked, ID);
    ShowProductionPanel(m->unlocked, ID);
  } else if (!value) {
    SetActive(v.productionPanel.panel, false);
    SetActive(v.upgradePanel.panel, false);
    SetActive(v.upgradingPanel.panel, false);
  }
  // No table open (a late refresh after the hero walked away): nothing to show.
  SetActive(v.generalPanel.panel, value && m);
}

void HousingSystem::ShowUnlockPanel(bool value, int ID) {
  const UnlockPanel& p = sharedVariables.unlockPanel;
  const Mesa* m = Table(ID);
  if (value && m) {
    SetText(p.productionText, Translate::Text(Translate::_unlockProduction));
    SetText(p.productionAmountText, Format(m->productionBase, "#,###"));
    SetText(p.unlockCostText, Translate::Text(Translate::_unlockCost));
    SetText(p.unlockCostAmountText, Format(m->orbCostUnlock, "#,###"));
    SetText(p.unlockText, Translate::Text(Translate::_unlock));
    SetSprite(p.iconImg, sharedVariables.icon, ID);
    SetInteractable(p.button, canUnlock(ID));
  }
  SetActive(p.panel, value);
}

void HousingSystem::ShowProductionPanel(bool value, int ID) {
  const ProductionPanel& p = sharedVariables.productionPanel;
  Mesa* m = Table(ID);
  if (value && m) {
    // The order matters: the cap and the slider's maximum are set first, then Produced limits the
    // goods by that cap, and the slider takes the result further down.
    SetMaxProduction(ID);
    Produced(ID);
    SetText(p.productionText, Translate::Text(Translate::_production));
    SetText(p.productionAmountText, Format(CalcProduction(ID, -1), "#,###"));
    SetSprite(p.iconImg, sharedVariables.icon, ID);
    SetSprite(p.iconMaxImg, sharedVariables.icon, ID);
    // The filled amount uses a format ending in 0 so that an empty table still shows a digit.
    SetText(p.productionFilledText,
            Format(m->curProduction, "#,##0") + "/" + Format(m->maxProduction, "#,###"));
    SetText(p.collectText, Translate::Text(Translate::_collect));
    if (Slider* s = p.slider.get()) s->SetValue(static_cast<float>(m->curProduction));
    SetInteractable(p.button, m->curProduction > 0);
    if (m->unlocked && m->tier < kMaxTier) {
      // Asked before ShowUpgradingPanel, which may finish the upgrade and redraw everything. Asked
      // afterwards, a table that had just reached the top tier would be offered one more upgrade.
      ShowUpgradePanel(!m->isUpgrading, ID);
      ShowUpgradingPanel(m->isUpgrading);
    } else {
      ShowUpgradePanel(false, -1);
      ShowUpgradingPanel(false);
    }
  }
  SetActive(p.panel, value);
}

void HousingSystem::ShowUpgradePanel(bool value, int ID) {
  const UpgradePanel& p = sharedVariables.upgradePanel;
  const Mesa* m = Table(ID);
  if (value && m && !m->isUpgrading) {
    // Output and hours are those of the next tier, while the cost is taken at the current one: at
    // tier 2 the panel shows the production of tier 3, UpgradeHours[3] and the price of leaving
    // tier 2.
    const int n = m->tier + 1;
    SetText(p.nextTierText, std::string(Translate::Text(Translate::_nextTier)) + std::to_string(n));
    SetText(p.nextTierProdText, Format(CalcProduction(ID, n), "#,###"));
    SetText(p.nextTierCostText, Format(CalcUpgradeCost(ID, m->tier), "#,###"));
    SetText(p.nextTierTimeText, std::to_string(At(sharedVariables.UpgradeHours, n)));
    SetText(p.nextTierUpgradeText, Translate::Text(Translate::_upgrade));
    SetSprite(p.iconImg, sharedVariables.icon, ID);
    SetInteractable(p.upgradeButton, canUpgrade(ID));
  }
  SetActive(p.panel, value);
}

void HousingSystem::ShowUpgradingPanel(bool value) {
  const int ID = CurrentID();
  // May finish the upgrade and redraw all panels before returning, which is why isUpgrading is
  // read again below.
  if (value) checkUpgrading(ID, false);
  // Shown only while the table still upgrades: checking may have just finished it.
  const Mesa* m = Table(ID);
  SetActive(sharedVariables.upgradingPanel.panel, value && m && m->isUpgrading);
}

void HousingSystem::ShowClaimedPanel(bool value, int amount) {
  const ClaimPanel& p = sharedVariables.claimPanel;
  // The amount matters just for opening; closing leaves the old texts and hides the panel.
  if (value) {
    SetText(p.titleText, Translate::Text(Translate::_ClaimTable));
    SetText(p.rewardText, Format(amount, "#,###"));
    SetText(p.acceptText, Translate::Text(Translate::_accept));
    SetSprite(p.icon, sharedVariables.icon, CurrentID());
  }
  SetActive(p.panel, value);
}

}  // namespace gw
