#pragma once

// The skins screen: the skins of one hero model as cards, a button per model, and the
// purchase of a skin or of its next tier with shards.

#include <array>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/sprite.hpp"

namespace gw {

class SkinPrefab;

class SkinPanel : public Behaviour {
 public:
  static inline SkinPanel* instance = nullptr;

  struct ModelSprites {
    // One picture per skin; their count is the number of cards.
    std::vector<Sprite> sprite;
  };

  Ref<ScrollRect> scroll;
  Ref<GameObject> SkinPrefab;
  Ref<GameObject> content;
  std::vector<ModelSprites> model;
  std::vector<Ref<Image>> modelButtonImg;
  std::vector<Ref<GameObject>> selectorImg;
  std::vector<Ref<RectTransform>> modelButtonRT;
  // 0: the selected look, 1: the normal look.
  std::array<Sprite, 2> buttonSprite;

  void Awake() override;
  // The cards of the current model.
  void OnEnable() override;
  // The first skin of the first model is owned with a tier of at least 1.
  void Start() override;
  void OnDestroy() override;

  void ShowSkins(int ID);
  void PlayCategorySound();
  // Buys skin skinID of model modelID, or its next tier when owned, for shards.
  void BuySkin(int modelID, int skinID, int shards);
  // Refreshes every card.
  void CheckContent();
  // The cards on screen, in order.
  [[nodiscard]] std::vector<gw::SkinPrefab*> Cards() const;
};

}  // namespace gw
