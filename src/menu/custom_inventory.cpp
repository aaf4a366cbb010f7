/*
 * Sorts the item catalogue into weapon lists by class and draws one class at a time as copies of a
 * row and a card template, while purchases change the item manager's items and the player's money.
 * Control runs through Rebuild: CheckItems fills the lists, HighlightSlot marks the equip slot,
 * then ChargeList draws from the lists, so they must be filled first. Start makes the first
 * Rebuild; later ones come from OnEnable, Init and the onLoadItems listener. A purchase re-sorts
 * the lists but does not redraw the cards. OnDisable hands equipSlotID to the kit.
 */
#include "menu/custom_inventory.hpp"

#include <string>

#include "core/save_load_inventory.hpp"
#include "menu/item_ammo.hpp"
#include "menu/item_prefab.hpp"
#include "menu/menu_access.hpp"
#include "platform/game_object.hpp"
#include "platform/io/number_format.hpp"
#include "platform/scene.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"
#include "text/translate.hpp"

namespace gw {
namespace {

// The index is the category id, so this order must match the category buttons and AmmoFor: entry 4
// is Escopeta, and CategoryOf(Escopeta) finds 4 again.
constexpr TipoArma kCategoryClass[CustomInventory::kCategories] = {
    TipoArma::Melee,    TipoArma::Pistola,       TipoArma::SMG,    TipoArma::Assault,
    TipoArma::Escopeta, TipoArma::Ametralladora, TipoArma::Sniper, TipoArma::Lanzacohetes};

// Counter i shows ammunition entry kCounterEntry[i]: pistol, SMG, rifle, shotgun,
// sniper, rockets.
constexpr int kCounterEntry[CustomInventory::kAmmoKinds] = {1, 2, 0, 3, 5, 4};

// Skips children already marked, because a destroyed child can still be listed under its parent
// when the next redraw comes.
void DestroyChildren(GameObject& parent) {
  for (GameObject* child : parent.transform().children())
    if (!child->destroyPending()) parent.scene().Destroy(*child);
}

}  // namespace

void CustomInventory::Awake() {
  instance = this;
}

void CustomInventory::OnDestroy() {
  if (loadListener_ && ItemManager::instance)
    ItemManager::instance->onLoadItems.RemoveListener(loadListener_);
  loadListener_ = 0;
  // A newer instance may have taken the pointer over in Awake and must keep it.
  if (instance == this) instance = nullptr;
}

void CustomInventory::OnEnable() {
  if (content) DestroyChildren(*content);
  if (ammoTMP) ammoTMP->SetText(Translate::Text(Translate::_ammoCounter));
  // A load while the screen is open (delete all progress, a cloud copy) would leave
  // cards of the old state: the screen is built again after every load.
  if (ItemManager* im = ItemManager::instance; im && !loadListener_)
    loadListener_ = im->onLoadItems.AddListener([] {
      // Finds the list through instance instead of a captured this, and skips a hidden screen,
      // which OnEnable rebuilds when it next shows.
      if (CustomInventory* c = CustomInventory::instance; c && c->isActiveAndEnabled()) c->Init();
    });
  // The first activation is rebuilt by Start, later ones here.
  if (built_) Rebuild();
}

void CustomInventory::OnDisable() {
  ItemManager* im = ItemManager::instance;
  if (!im || !im->inventory) return;
  auto& areas = im->inventory->equipAreas;
  // An equipArea outside the inventory's areas is ignored, so the selected slot is then not passed
  // on.
  if (equipArea >= 0 && equipArea < static_cast<int>(areas.size()))
    areas[static_cast<std::size_t>(equipArea)].SetEquipSlot(equipSlotID);
}

void CustomInventory::Start() {
  Rebuild();
}

void CustomInventory::Rebuild() {
  built_ = true;
  // Kept parallel to categoryButton: a missing button adds a null image, so index i means the same
  // category in both.
  categoryButtonImg.clear();
  for (const Ref<Button>& b : categoryButton)
    categoryButtonImg.emplace_back(b ? b->gameObject().GetComponent<Image>() : nullptr);
  CheckItems();
  HighlightSlot();
  ChargeList(0);
}

void CustomInventory::Init() {
  if (content) DestroyChildren(*content);
  Rebuild();
}

void CustomInventory::HighlightSlot() {
  for (std::size_t i = 0; i < MasterSelector.size(); ++i)
    if (MasterSelector[i])
      MasterSelector[i]->alpha = static_cast<int>(i) == equipSlotID ? 1.f : 0.f;
}

// Maps a class to the member list that holds it. A class without a list gives null, and CheckItems
// then leaves that weapon out of both groups.
ItemList* CustomInventory::Owned(TipoArma arma) noexcept {
  switch (arma) {
    case TipoArma::Melee:
      return &mymeleeList;
    case TipoArma::Pistola:
      return &mypistolList;
    case TipoArma::SMG:
      return &mysmgList;
    case TipoArma::Assault:
      return &myassaultList;
    case TipoArma::Sniper:
      return &mysniperList;
    case TipoArma::Ametralladora:
      return &myametralladoraList;
    case TipoArma::Lanzacohetes:
      return &mylanzacohetesList;
    case TipoArma::Escopeta:
      return &myescopetasList;
    default:
      return nullptr;
  }
}

ItemList* CustomInventory::NotOwned(TipoArma arma) noexcept {
  switch (arma) {
    case TipoArma::Melee:
      return &meleeList;
    case TipoArma::Pistola:
      return &pistolList;
    case TipoArma::SMG:
      return &smgList;
    case TipoArma::Assault:
      return &assaultList;
    case TipoArma::Sniper:
      return &sniperList;
    case TipoArma::Ametralladora:
      return &ametralladoraList;
    case TipoArma::Lanzacohetes:
      return &lanzacohetesList;
    case TipoArma::Escopeta:
      return &escopetasList;
    default:
      return nullptr;
  }
}

const ItemList* CustomInventory::OwnedList(int category) const noexcept {
  if (category < 0 || category >= kCategories) return nullptr;
  // The cast lets the const getter share Owned's switch; the list goes out as const.
  return const_cast<CustomInventory*>(this)->Owned(kCategoryClass[category]);
}

const ItemList* CustomInventory::NotOwnedList(int category) const noexcept {
  if (category < 0 || category >= kCategories) return nullptr;
  return const_cast<CustomInventory*>(this)->NotOwned(kCategoryClass[category]);
}

int CustomInventory::CategoryOf(TipoArma arma) noexcept {
  for (int i = 0; i < kCategories; ++i)
    if (kCategoryClass[i] == arma) return i;
  return -1;
}

// Categories 3 and 5 both use entry 0, so Assault and Ametralladora share one ammunition. Category
// 0 and unknown ids get the default offer, whose entry -1 makes ChargeList skip the row.
CustomInventory::AmmoOffer CustomInventory::AmmoFor(int category) noexcept {
  switch (category) {
    case 1:
      return {1, {8, 20, 100}};
    case 2:
      return {2, {30, 100, 300}};
    case 3:
      return {0, {30, 100, 300}};
    case 4:
      return {3, {8, 20, 100}};
    case 5:
      return {0, {30, 100, 300}};
    case 6:
      return {5, {1, 10, 50}};
    case 7:
      return {4, {1, 5, 10}};
    default:
      return {};
  }
}

// Without an item manager the lists keep their last content. The row, when given, has its buttons
// checked last, after lists and counters are current.
void CustomInventory::CheckItems(ItemAmmo* row) {
  menu::CheckMoney(true, false, false);
  ItemManager* im = ItemManager::instance;
  if (!im) return;
  // The lists hold snapshots of the catalogue: nothing shown or bought here can
  // change a catalogue entry.
  allItems.clear();
  for (const Item& entry : im->itemListData.items)
    allItems.push_back(std::make_shared<Item>(entry));
  myItems = im->items;
  ammoList.clear();
  for (ItemList* l :
       {&meleeList, &pistolList, &smgList, &assaultList, &sniperList, &ametralladoraList,
        &lanzacohetesList, &escopetasList, &mymeleeList, &mypistolList, &mysmgList, &myassaultList,
        &mysniperList, &myametralladoraList, &mylanzacohetesList, &myescopetasList})
    l->clear();
  for (const auto& item : allItems) {
    // Ammunition must keep catalogue order, because AmmoFor and kCounterEntry address it by
    // position.
    if (item->type == ItemType::Ammo) {
      ammoList.push_back(item);
      continue;
    }
    // Ownership goes by id alone: if the manager has an item with this id, the snapshot joins the
    // owned list of its class.
    ItemList* list = im->GetItem(item->id) ? Owned(item->arma) : NotOwned(item->arma);
    if (list) list->push_back(item);
  }
  if (ammoList.size() < static_cast<std::size_t>(kAmmoKinds) && !warnedShortAmmo_) {
    warnedShortAmmo_ = true;
    Log("The item catalogue has " + std::to_string(ammoList.size()) +
        " ammunition items instead of 6: the missing kinds get no row");
  }
  CountAmmo();
  // Clears the flag that BuyItem and BuyNewItem set before they change the items.
  im->ignoreItemAnimation = false;
  if (row) row->CheckButtons();
}

void CustomInventory::CountAmmo() {
  ItemManager* im = ItemManager::instance;
  if (!im || ammoList.empty()) return;
  const std::string& culture = world().app().cultureName;
  for (int i = 0; i < kAmmoKinds; ++i) {
    if (!ammoCountText[static_cast<std::size_t>(i)]) continue;
    const auto entry = static_cast<std::size_t>(kCounterEntry[i]);
    // A kind the catalogue lacks counts as 0, while an empty ammoList returns above and leaves the
    // texts alone. Counter 2 reads entry 0, counter 4 reads entry 5.
    const long long owned = entry < ammoList.size() ? im->GetAllAmount(ammoList[entry]->id) : 0;
    ammoCountText[static_cast<std::size_t>(i)]->SetText(
        FormatNumber(static_cast<double>(owned), "#0", culture));
  }
}

void CustomInventory::ChargeList(int ID) {
  // Stored before any check, so an id out of range is remembered too. EquiparItem passes curlistID
  // back in to redraw the same category.
  curlistID = ID;
  // A pending CategoryLook is stopped so that it cannot restyle the buttons with the old id. A
  // hidden object starts no new one.
  if (CategoryRoutine) StopSequence(CategoryRoutine);
  if (gameObject().activeInHierarchy()) CategoryRoutine = StartSequence(CategoryLook(ID));
  if (!content) return;
  DestroyChildren(*content);
  const ItemList* owned = OwnedList(ID);
  const ItemList* notOwned = NotOwnedList(ID);
  if (!owned || !notOwned) return;  // no such category: no row, no cards
  Scene& scene = gameObject().scene();
  const AmmoOffer offer = AmmoFor(ID);
  if (offer.entry >= 0 && static_cast<std::size_t>(offer.entry) < ammoList.size() && ammoPrefab) {
    GameObject& row = scene.Instantiate(*ammoPrefab, &content->transform());
    row.name = "AmmoRow";
    if (auto* a = row.GetComponent<ItemAmmo>()) {
      a->item = ammoList[static_cast<std::size_t>(offer.entry)];
      a->Amount = offer.packs;
      row.SetActive(true);
      a->Setup();
    }
  }
  if (!itemPrefab) return;
  auto card = [&](const std::shared_ptr<Item>& item, ItemStatus status) {
    GameObject& g = scene.Instantiate(*itemPrefab, &content->transform());
    g.name = "Item " + std::to_string(item->id);
    if (auto* p = g.GetComponent<ItemPrefab>()) {
      p->item = item;
      p->itemStatus = status;
      g.SetActive(true);
      p->Setup();
    }
  };
  for (const auto& item : *owned) card(item, ItemStatus::bought);
  for (const auto& item : *notOwned) card(item, ItemStatus::canBuy);
}

Sequence CustomInventory::CategoryLook(int ID) {
  co_await NextFrame{};
  auto* strip = categoryPanel ? categoryPanel->GetComponent<RectTransform>() : nullptr;
  // A strip without a size would give negative button sizes: at 0 × 0 the base is -5 wide and
  // -3.75 high.
  if (!strip || strip->sizeDelta.x == 0.f || strip->sizeDelta.y == 0.f) co_return;
  co_await WaitForEndOfFrame{};
  // The panel can be destroyed during the wait, so it is tested again before strip is read.
  if (!categoryPanel) co_return;
  const Vec2 size = strip->sizeDelta;
  for (std::size_t i = 0; i < categoryButton.size(); ++i) {
    const bool shown = static_cast<int>(i) == ID;
    if (i < categoryButtonImg.size() && categoryButtonImg[i])
      categoryButtonImg[i]->color = shown ? categorySelectedColor : categoryNonselectedColor;
    // For a 200 × 900 strip the base size is 195 × 221.25. The shown category gets 0.75 of it,
    // about 146 × 166, the others 0.9, about 176 × 199.
    if (categoryButton[i])
      if (auto* rt = categoryButton[i]->gameObject().GetComponent<RectTransform>())
        rt->sizeDelta = Vec2{size.x - 5.f, (size.y - 15.f) * 0.25f} * (shown ? 0.75f : 0.9f);
    if (i < categoryButtonBg.size() && categoryButtonBg[i])
      categoryButtonBg[i]->sprite = shown ? categorySelectedSprite : categoryNonSelectedSprite;
    if (i < CategoryMasterSelector.size() && CategoryMasterSelector[i])
      CategoryMasterSelector[i]->SetActive(shown);
  }
}

// Children without an ItemPrefab, such as the ammunition row, are passed over.
void CustomInventory::CheckContent() {
  if (!content) return;
  for (GameObject* child : content->transform().children())
    if (auto* p = child->GetComponent<ItemPrefab>(); p && !child->destroyPending())
      p->CheckStatus();
}

void CustomInventory::BuyItem(ItemAmmo& row, int ID, int price, int amount) {
  menu::PlayClip(&InventarioAudio::comprar);
  ItemManager* im = ItemManager::instance;
  PlayerInventory* player = PlayerInventory::Current();
  if (!im || !player) return;
  im->ignoreItemAnimation = true;
  im->AddItem(ItemReference{amount, ID, {}}, true);
  // The price counts per unit: 30 rounds at price 5 take 150. The cast comes before the
  // multiplication, so a large total does not overflow int.
  player->AddDineros(-static_cast<std::int64_t>(price) * amount);
  menu::CheckMoney(true, false, false);
  row.CheckButtons();
  CheckItems(&row);
}

void CustomInventory::BuyNewItem(const Item& item) {
  ItemManager* im = ItemManager::instance;
  PlayerInventory* player = PlayerInventory::Current();
  if (!im || !player) return;
  im->ignoreItemAnimation = true;
  // The catalogue entry is preferred; the item passed in is copied only when its id is not found
  // there.
  const Item* entry = im->itemListData.Find(item.id);
  // The owned item is a copy: what play does to it never reaches the catalogue.
  im->items.push_back(ItemManager::CopyOf(entry ? *entry : item));
  player->AddDineros(-static_cast<std::int64_t>(item.Price));
  menu::CheckMoney(true, false, false);
  // Comes last because it clears the lists, which may hold the object that item refers to. Cards
  // on screen wait for CheckContent or ChargeList.
  CheckItems();
}

void CustomInventory::DeleteAllProgress() {
  ItemManager* im = ItemManager::instance;
  PlayerInventory* player = PlayerInventory::Current();
  if (!im || !player) return;
  // Set before the load, so that LoadInventory runs with the flag in place. The lists are not
  // rebuilt here; that is left to the onLoadItems listener.
  player->loadBackup = true;
  SaveLoadInventory::LoadInventory(*im, "");
  menu::CheckMoney(true, true, true);
}

void CustomInventory::PlayCategorySound() {
  menu::PlayClip(&InventarioAudio::categoriaButton);
}

}  // namespace gw
