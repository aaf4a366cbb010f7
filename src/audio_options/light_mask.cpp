/*
 * Mirrors the component's enable and disable callbacks onto an optional mask object.
 */
#include "audio_options/light_mask.hpp"

#include "platform/game_object.hpp"

namespace gw {

void LightMask::OnEnable() {
  if (lightMask) lightMask->SetActive(true);
}

void LightMask::OnDisable() {
  if (lightMask) lightMask->SetActive(false);
}

}  // namespace gw
