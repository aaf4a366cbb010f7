/*
 * Shows the skins of one hero model as cards and carries out skin purchases. ShowSkins rebuilds
 * the cards from the template each time a model is chosen or the panel is enabled, and gives each
 * its model and skin numbers before CheckSkins reads the player's state. BuySkin changes the
 * PlayerInventory directly, then refreshes the shard counter, the cards and the skin bonus. Cards
 * is the shared way to reach the live cards.
 */
#include "menu/skin_panel.hpp"

#include <string>

#include "core/contracts/rating.hpp"
#include "menu/menu_access.hpp"
#include "menu/skin_prefab.hpp"
#include "menu/skin_stats.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"

namespace gw {
namespace {

// Gives the first skin of the first model, with a first tier, to a player who has
// none (the game always has one skin to wear).
void GiveFirstSkin() {
  PlayerInventory* p = PlayerInventory::Current();
  if (!p || p->model.empty() || p->model[0].skins.empty()) return;
  ModelSkins& first = p->model[0].skins[0];
  first.unlocked = true;
  // Raised only when below 1, so running this at each Start never lowers a tier already earned.
  if (first.tier < 1) first.tier = 1;
}

}  // namespace

void SkinPanel::Awake() {
  instance = this;
}

void SkinPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SkinPanel::OnEnable() {
  PlayerInventory* p = PlayerInventory::Current();
  // Opens on the player's current model, or on model 0 while there is no player.
  ShowSkins(p ? p->curModel : 0);
}

void SkinPanel::Start() {
  GiveFirstSkin();
  // Runs after the gift so that cards already made show the first skin as unlocked.
  CheckContent();
}

std::vector<gw::SkinPrefab*> SkinPanel::Cards() const {
  std::vector<gw::SkinPrefab*> out;
  if (!content) return out;
  for (GameObject* child : content->transform().children())
    if (!child->destroyPending())
      if (auto* card = child->GetComponent<gw::SkinPrefab>()) out.push_back(card);
  return out;
}

void SkinPanel::ShowSkins(int ID) {
  if (content) {
    for (GameObject* child : content->transform().children())
      if (!child->destroyPending()) gameObject().scene().Destroy(*child);
    // With an ID out of range the old cards are still removed, the list stays empty and no model
    // button is selected.
    if (SkinPrefab && ID >= 0 && ID < static_cast<int>(model.size())) {
      const auto& pictures = model[static_cast<std::size_t>(ID)].sprite;
      for (std::size_t j = 0; j < pictures.size(); ++j) {
        GameObject& g = gameObject().scene().Instantiate(*SkinPrefab, &content->transform());
        g.name = "Skin " + std::to_string(ID) + "-" + std::to_string(j);
        g.SetActive(true);
        auto* card = g.GetComponent<gw::SkinPrefab>();
        if (!card) continue;
        if (card->image) card->image->sprite = pictures[j];
        card->modelID = ID;
        card->skinID = static_cast<int>(j);
        // Must come after both numbers are set, as they tell the card which skin it stands for.
        card->CheckSkins();
      }
    }
  }
  if (scroll) scroll->horizontalNormalizedPosition = 0.f;
  for (std::size_t i = 0; i < modelButtonImg.size(); ++i) {
    const bool selected = static_cast<int>(i) == ID;
    // Picture 0 is the selected look and 1 the normal one. The size and selector lists may be
    // shorter than the button list, hence their own bounds checks.
    if (modelButtonImg[i]) modelButtonImg[i]->sprite = buttonSprite[selected ? 0 : 1];
    if (i < modelButtonRT.size() && modelButtonRT[i])
      modelButtonRT[i]->sizeDelta = selected ? Vec2{225, 225} : Vec2{240, 240};
    if (i < selectorImg.size() && selectorImg[i]) selectorImg[i]->SetActive(selected);
  }
}

void SkinPanel::PlayCategorySound() {
  menu::PlayClip(&InventarioAudio::categoriaButton);
}

void SkinPanel::CheckContent() {
  for (gw::SkinPrefab* card : Cards()) card->CheckSkins();
}

void SkinPanel::BuySkin(int modelID, int skinID, int shards) {
  menu::PlayClip(&InventarioAudio::comprar);
  PlayerInventory* p = PlayerInventory::Current();
  if (!p || modelID < 0 || modelID >= static_cast<int>(p->model.size())) return;
  auto& skins = p->model[static_cast<std::size_t>(modelID)].skins;
  if (skinID < 0 || skinID >= static_cast<int>(skins.size())) return;
  ModelSkins& skin = skins[static_cast<std::size_t>(skinID)];
  // The first purchase unlocks the skin and leaves its tier alone; each later one adds a tier, so
  // an unlocked skin at tier 1 goes to 2.
  if (skin.unlocked)
    ++skin.tier;
  else
    skin.unlocked = true;
  // Widened before the sign is changed, because negating the lowest int would overflow.
  p->AddShards(-static_cast<std::int64_t>(shards));
  menu::CheckMoney(false, false, true);
  CheckContent();
  if (SkinStats* stats = SkinStats::instance) stats->SetSkinsBonus();
  // Cards follow the order in which ShowSkins made them, so the skin number serves as index. The
  // bought card is checked again now that the bonus has been updated.
  const auto cards = Cards();
  if (skinID < static_cast<int>(cards.size()))
    cards[static_cast<std::size_t>(skinID)]->CheckSkins();
  // A purchase is a rewarding moment: the rating prompt may follow.
  Call(Rating::Of(world()).checkRequestReview);
}

}  // namespace gw
