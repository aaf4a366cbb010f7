/*
 * Moves a weapon and all its descendants to one layer, through a hook that Awake installs in the
 * character kit.
 */
#include "hero/set_layer_weapon.hpp"

#include "platform/game_object.hpp"
#include "platform/kit/character_kit_hooks.hpp"
#include "platform/world.hpp"

namespace gw {

void SetLayerWeapon::Awake() {
  instance = this;
  // The hook can outlive this component, so it captures a handle and does nothing once the
  // component is gone.
  const Ref<SetLayerWeapon> self = this;
  CharacterKitHooks::Of(world()).rightWeapon = [self](GameObject& weapon) {
    if (self) self->SetLayerToWeapon(&weapon);
  };
}

void SetLayerWeapon::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SetLayerWeapon::SetLayerToWeapon(GameObject* weapon) {
  SetLayerRecursively(weapon, kWeaponsLayer);
}

void SetLayerWeapon::SetLayerRecursively(GameObject* object, int layer) {
  if (!object) return;
  object->SetLayer(layer);
  for (GameObject* child : object->transform().children()) SetLayerRecursively(child, layer);
}

}  // namespace gw
