/*
 * Builds the equipment and skin screens in code under a given panel. Small helpers create the
 * objects, two builders make the weapon card and ammunition row templates, and the two public
 * functions join everything to the components and return references in a rig. Both switch the
 * panel off first and restore its state last, so that the components are not enabled with half
 * their fields set. Positions carry meaning: the nth slot, category or model button must line up
 * with the nth entry of the matching vectors.
 */
#include "menu/equipment_rig.hpp"

#include <string>

#include "menu/custom_inventory.hpp"
#include "menu/equipar_item.hpp"
#include "menu/equipment_panel.hpp"
#include "menu/item_ammo.hpp"
#include "menu/item_prefab.hpp"
#include "menu/skin_panel.hpp"
#include "menu/skin_prefab.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"

namespace gw {
namespace {

// Each object gets a RectTransform, so callers may dereference GetComponent<RectTransform>() on it
// without a null test.
GameObject& Element(Scene& scene, std::string_view name, GameObject& parent,
                    Vec2 size = {200, 80}) {
  GameObject& g = scene.Create(name, &parent.transform());
  g.AddComponent<RectTransform>().sizeDelta = size;
  return g;
}

// Labels and pictures take no raycasts, so a tap on a button's label reaches the button under it.
Text& Label(Scene& scene, std::string_view name, GameObject& parent) {
  Text& t = Element(scene, name, parent).AddComponent<Text>();
  t.raycastTarget = false;
  return t;
}

Image& Picture(Scene& scene, std::string_view name, GameObject& parent, bool filled = false) {
  Image& i = Element(scene, name, parent).AddComponent<Image>();
  i.raycastTarget = false;
  if (filled) i.type = Image::Type::Filled;
  return i;
}

// A button with an image; its label (when named) is a child.
Button& Press(Scene& scene, std::string_view name, GameObject& parent, Text** label = nullptr,
              std::string_view labelName = {}) {
  GameObject& g = Element(scene, name, parent);
  // Unlike in Picture, raycastTarget is left alone here: this image is what receives the button's
  // taps.
  Image& img = g.AddComponent<Image>();
  Button& b = g.AddComponent<Button>();
  b.targetGraphic = img;
  // Without a labelName the label is called after the button: ConfirmButton gives
  // ConfirmButtonLabel. The joined string is a temporary that lives to the end of this statement,
  // long enough for the view passed to Label.
  if (label) *label = &Label(scene, labelName.empty() ? std::string(name) + "Label" : labelName, g);
  return b;
}

// Makes the card that CustomInventory::ChargeList copies for each weapon. Melee and gun figures
// sit under separate parents, so one group can be switched without the other.
GameObject& ItemCardTemplate(Scene& scene, GameObject& root) {
  GameObject& card = Element(scene, "ItemCardTemplate", root, {300, 420});
  ItemPrefab& p = card.AddComponent<ItemPrefab>();
  p.frame = Picture(scene, "Frame", card);
  p.frameSlot = Picture(scene, "FrameSlot", card);
  p.nameText = Label(scene, "Name", card);
  p.icon = Picture(scene, "Icon", card);
  GameObject& melee = Element(scene, "MeleeStats", card);
  p.meleeStats = melee;
  p.meleeImg = Picture(scene, "MeleeBar", melee, true);
  p.bonusMeleeImg = Picture(scene, "BonusMeleeBar", melee, true);
  p.meleeTMP = Label(scene, "MeleeDamage", melee);
  GameObject& gun = Element(scene, "GunStats", card);
  p.gunStats = gun;
  p.bulletImg = Picture(scene, "DamageBar", gun, true);
  p.bonusBulletImg = Picture(scene, "BonusDamageBar", gun, true);
  p.magImg = Picture(scene, "MagazineBar", gun, true);
  p.freqImg = Picture(scene, "RateBar", gun, true);
  p.bulletTMP = Label(scene, "Damage", gun);
  p.magTMP = Label(scene, "Magazine", gun);
  p.freqTMP = Label(scene, "Rate", gun);
  Text* buttonText = nullptr;
  Button& button = Press(scene, "Button", card, &buttonText, "ButtonText");
  p.button = button;
  p.imageButton = *button.gameObject().GetComponent<Image>();
  p.buttonText = *buttonText;
  // The card reaches the handler as an argument. A captured reference would stay tied to the
  // template, whichever card was tapped.
  button.onClick.AddListener(p, [](ItemPrefab& c) { c.OnButton(); });
  p.dinerosIconGO = Picture(scene, "DinerosIcon", card).gameObject();
  GameObject& confirm = Element(scene, "ConfirmPanel", card);
  p.confirmPanel = confirm;
  Text* yes = nullptr;
  Text* no = nullptr;
  // Both answers go through BuyItem, true for confirm and false for cancel. Press fills yes and
  // no, so they can be dereferenced below.
  Press(scene, "ConfirmButton", confirm, &yes).onClick.AddListener(p, [](ItemPrefab& c) {
    c.BuyItem(true);
  });
  Press(scene, "CancelButton", confirm, &no).onClick.AddListener(p, [](ItemPrefab& c) {
    c.BuyItem(false);
  });
  p.confirmButtonText = *yes;
  p.cancelButtonText = *no;
  p.hasItemColor = Color{0.2f, 0.6f, 0.2f, 1};
  p.noHasItemColor = Color{0.3f, 0.3f, 0.3f, 1};
  p.hasItemColorSlot = Color{0.3f, 0.8f, 0.3f, 1};
  p.noHasItemColorSlot = Color{0.4f, 0.4f, 0.4f, 1};
  p.canBuy = Color::green();
  p.cantBuy = Color::red();
  p.bought = Color::white();
  p.equipped = Color::yellow();
  return card;
}

// Index i ties together the button, price, image and amount of one pack. There are three of each,
// to match AmmoOffer::packs.
GameObject& AmmoRowTemplate(Scene& scene, GameObject& root) {
  GameObject& row = Element(scene, "AmmoRowTemplate", root, {900, 160});
  ItemAmmo& a = row.AddComponent<ItemAmmo>();
  a.image = Picture(scene, "Icon", row);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    Text* price = nullptr;
    Button& b = Press(scene, "Buy" + n, row, &price, "Price" + n);
    a.buyButton[static_cast<std::size_t>(i)] = b;
    a.buttonText[static_cast<std::size_t>(i)] = *price;
    a.ImageButtons[static_cast<std::size_t>(i)] = *b.gameObject().GetComponent<Image>();
    a.amountText[static_cast<std::size_t>(i)] = Label(scene, "Amount" + n, row);
    // Captured by value, as the loop variable is gone when a tap comes.
    b.onClick.AddListener(a, [i](ItemAmmo& r) { r.Button(i); });
  }
  a.canBuy = Color::green();
  a.cantBuy = Color::red();
  return row;
}

}  // namespace

EquipmentRig BuildEquipmentScreen(Scene& scene, GameObject& panel, int slotCount) {
  EquipmentRig rig;
  const bool wasActive = panel.activeSelf();
  // Kept off while its parts are added: OnEnable of EquipmentPanel and CustomInventory then runs
  // with the references set. A panel that was off before stays off at the end.
  panel.SetActive(false);
  EquipmentPanel& ep = panel.AddComponent<EquipmentPanel>();
  rig.panel = ep;
  ep.equipmentTMP = Label(scene, "EquipmentTitle", panel);

  GameObject& templates = Element(scene, "EquipmentTemplates", panel);
  GameObject& card = ItemCardTemplate(scene, templates);
  GameObject& row = AmmoRowTemplate(scene, templates);
  // Only the parent is switched off. The templates are hidden through it but keep their own active
  // flag, and they must live as long as the list, which copies them.
  templates.SetActive(false);

  GameObject& listObject = Element(scene, "ItemList", panel, {900, 1100});
  CustomInventory& list = listObject.AddComponent<CustomInventory>();
  rig.list = list;
  GameObject& content = Element(scene, "Content", listObject, {900, 1100});
  content.AddComponent<VerticalLayoutGroup>();
  rig.content = content;
  list.content = content;
  list.itemPrefab = card;
  list.ammoPrefab = row;

  GameObject& slots = Element(scene, "EquipSlots", panel, {900, 200});
  // The slots object must hold slot buttons only, in order: equipSlot returns the sibling
  // position, and HighlightSlot compares it with the index in MasterSelector. A slotCount of 3
  // gives slots 0, 1 and 2; 0 or less gives none.
  for (int i = 0; i < slotCount; ++i) {
    const std::string n = std::to_string(i);
    Button& b = Press(scene, "Slot" + n, slots);
    EquiparItem& e = b.gameObject().AddComponent<EquiparItem>();
    b.onClick.AddListener(e, [](EquiparItem& s) { s.Equipar(); });
    Text* label = nullptr;
    Button& remove = Press(scene, "Unequip", b.gameObject(), &label, "UnequipLabel");
    remove.onClick.AddListener(e, [](EquiparItem& s) { s.Desequipar(); });
    e.unequipButton = remove;
    e.unequipButtonText = *label;
    ep.unequipItemSlotTMP.emplace_back(label);
    CanvasGroup& selector = Element(scene, "Selector", b.gameObject()).AddComponent<CanvasGroup>();
    // Invisible until HighlightSlot picks this slot. With blocksRaycasts off, taps go through to
    // the slot button.
    selector.alpha = 0.f;
    selector.interactable = false;
    selector.blocksRaycasts = false;
    list.MasterSelector.emplace_back(selector);
    rig.slots.emplace_back(e);
  }

  // CategoryLook sizes the buttons from this strip and does nothing if a side is 0, so the size
  // given here matters.
  GameObject& strip = Element(scene, "Categories", panel, {200, 900});
  list.categoryPanel = strip;
  for (int i = 0; i < CustomInventory::kCategories; ++i) {
    Button& b = Press(scene, "Category" + std::to_string(i), strip);
    // The loop index becomes the category id for ChargeList, so the buttons must be made in
    // category order. Their images are not stored here, because Rebuild reads them from the
    // buttons.
    b.onClick.AddListener(list, [i](CustomInventory& l) {
      l.PlayCategorySound();
      l.ChargeList(i);
    });
    list.categoryButton.emplace_back(b);
    list.categoryButtonBg.emplace_back(Picture(scene, "Background", b.gameObject()));
    GameObject& marker = Element(scene, "Marker", b.gameObject());
    marker.SetActive(false);
    list.CategoryMasterSelector.emplace_back(marker);
  }
  list.categorySelectedColor = Color::white();
  list.categoryNonselectedColor = Color::gray();
  list.categorySelectedSprite = Sprite{"categorySelected"};
  list.categoryNonSelectedSprite = Sprite{"category"};

  GameObject& counters = Element(scene, "AmmoCounters", panel);
  list.ammoTMP = Label(scene, "AmmoHeading", counters);
  // Counter i belongs to kCounterEntry[i], not to ammoList[i]: AmmoCount2 shows entry 0.
  for (int i = 0; i < CustomInventory::kAmmoKinds; ++i)
    list.ammoCountText[static_cast<std::size_t>(i)] =
        Label(scene, "AmmoCount" + std::to_string(i), counters);

  Text* deleteLabel = nullptr;
  // The listener is bound to the list, since DeleteAllProgress is a method of CustomInventory and
  // not of the panel.
  Press(scene, "DeleteProgressButton", panel, &deleteLabel)
      .onClick.AddListener(list, [](CustomInventory& l) { l.DeleteAllProgress(); });
  deleteLabel->SetText("Delete all progress");
  panel.SetActive(wasActive);
  return rig;
}

SkinsRig BuildSkinsScreen(Scene& scene, GameObject& panel, const std::vector<int>& skinsPerModel,
                          int stars) {
  SkinsRig rig;
  const bool wasActive = panel.activeSelf();
  // Off while the parts are joined, as in BuildEquipmentScreen.
  panel.SetActive(false);
  SkinPanel& sp = panel.AddComponent<SkinPanel>();
  rig.panel = sp;
  sp.buttonSprite = {Sprite{"modelSelected"}, Sprite{"model"}};

  GameObject& templates = Element(scene, "SkinTemplates", panel);
  GameObject& card = Element(scene, "SkinCardTemplate", templates, {300, 500});
  SkinPrefab& c = card.AddComponent<SkinPrefab>();
  c.FrameImg = Picture(scene, "Frame", card);
  c.image = Picture(scene, "Picture", card);
  GameObject& buttons = Element(scene, "Buttons", card);
  c.buttonsVLG = buttons.AddComponent<VerticalLayoutGroup>();
  Text* price = nullptr;
  Button& buy = Press(scene, "Buy", buttons, &price, "Price");
  c.FragsGO = buy.gameObject();
  c.FragsButton = buy;
  c.FragsText = *price;
  // Buying takes two steps: this button opens the confirm panel, and BuySkin is called from the
  // confirm button there.
  buy.onClick.AddListener(c, [](SkinPrefab& s) { s.ShowConfirmPanel(true); });
  Text* wear = nullptr;
  Button& wearButton = Press(scene, "Wear", buttons, &wear, "WearLabel");
  c.EquipGO = wearButton.gameObject();
  c.EquipButton = wearButton;
  c.EquipText = *wear;
  wearButton.onClick.AddListener(c, [](SkinPrefab& s) { s.EquipSkin(); });
  c.showBonusIcon = Element(scene, "BonusIcon", card);
  GameObject& upgrade = Element(scene, "Upgrade", card, {230, 90});
  c.upgradePanel = *upgrade.GetComponent<RectTransform>();
  c.upgradeText = Label(scene, "UpgradeText", upgrade);
  c.bonusTMP = {Ref<Text>(&Label(scene, "Bonus0", upgrade)),
                Ref<Text>(&Label(scene, "Bonus1", upgrade))};
  Press(scene, "Details", card).onClick.AddListener(c, [](SkinPrefab& s) { s.StatsButton(false); });
  GameObject& quality = Element(scene, "Quality", card);
  c.qualityPanel = quality;
  for (int i = 0; i < stars; ++i)
    c.star.emplace_back(Picture(scene, "Star" + std::to_string(i), quality));
  c.lockedFrameColor = Color::gray();
  const Color tiers[] = {Color::white(), Color::green(), Color::blue(), Color{0.6f, 0.2f, 0.8f, 1},
                         Color::yellow()};
  // One colour more than there are stars, but at most the five in tiers: 3 stars give 4 colours, 4
  // or more give 5. The star pictures have no such cap.
  for (int i = 0; i <= stars && i < 5; ++i) c.frameColor.push_back(tiers[i]);
  GameObject& confirm = Element(scene, "ConfirmPanel", card);
  c.confirmPanel = confirm;
  Text* yes = nullptr;
  Text* no = nullptr;
  Press(scene, "ConfirmButton", confirm, &yes).onClick.AddListener(c, [](SkinPrefab& s) {
    s.BuySkin();
  });
  Press(scene, "CancelButton", confirm, &no).onClick.AddListener(c, [](SkinPrefab& s) {
    s.ShowConfirmPanel(false);
  });
  c.confirmButtonText = *yes;
  c.cancelButtonText = *no;
  // Hidden in the template, so a new card starts without the question until Buy is tapped.
  confirm.SetActive(false);
  templates.SetActive(false);
  sp.SkinPrefab = card;

  GameObject& models = Element(scene, "ModelButtons", panel);
  // For {3, 2} this makes the buttons Model0 and Model1 with the sprites Model0Skin0 to
  // Model0Skin2, Model1Skin0 and Model1Skin1. A model with 0 skins still gets its button and an
  // empty sprite list, which keeps the vectors in step.
  for (std::size_t m = 0; m < skinsPerModel.size(); ++m) {
    Button& b = Press(scene, "Model" + std::to_string(m), models);
    // The loop variable is gone when the button is tapped, so the handler keeps its own int copy.
    const int id = static_cast<int>(m);
    b.onClick.AddListener(sp, [id](SkinPanel& p) {
      p.PlayCategorySound();
      p.ShowSkins(id);
    });
    sp.modelButtonImg.emplace_back(b.gameObject().GetComponent<Image>());
    sp.modelButtonRT.emplace_back(b.gameObject().GetComponent<RectTransform>());
    sp.selectorImg.emplace_back(&Element(scene, "Selector", b.gameObject()));
    SkinPanel::ModelSprites pictures;
    for (int j = 0; j < skinsPerModel[m]; ++j)
      pictures.sprite.push_back(Sprite{"Model" + std::to_string(m) + "Skin" + std::to_string(j)});
    sp.model.push_back(std::move(pictures));
  }
  GameObject& scrollObject = Element(scene, "SkinScroll", panel, {1000, 600});
  ScrollRect& scroll = scrollObject.AddComponent<ScrollRect>();
  // The cards lie in one horizontal row, so vertical scrolling is switched off.
  scroll.vertical = false;
  GameObject& content = Element(scene, "Content", scrollObject, {1000, 600});
  content.AddComponent<HorizontalLayoutGroup>();
  scroll.content = content;
  sp.scroll = scroll;
  sp.content = content;
  rig.content = content;
  panel.SetActive(wasActive);
  return rig;
}

}  // namespace gw
