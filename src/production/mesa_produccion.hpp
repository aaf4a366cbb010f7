#pragma once

// A production table's station in the home base: a trigger volume that opens the
// table panel while the hero (tag "Player", layer 8) stands in it, and a floating
// overlay (name, fill state or price, icon) refreshed once per second of real time
// while the hero is inside the base (isPlayerNear, switched by ActivadorMesas).
//
// At most one refresh runs per station: SetGraphics stops the previous one. Leaving
// a station closes the panel only when this station is the one open, so walking
// straight from one station into the next keeps the next one's panel.

#include "platform/behaviour.hpp"
#include "platform/kit/sprite_renderer.hpp"
#include "platform/math.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class MesaProduccion : public Behaviour {
 public:
  static constexpr int kPlayerLayer = 8;

  struct OverlayGraphics {
    Ref<Text> nameText;
    Ref<Text> ProductionText;
    Ref<SpriteRenderer> icon;
  };

  OverlayGraphics overlayGraphics;
  // Scene colours without effect (the overlay uses fixed colours).
  Color fillingColor = Color::white();
  Color filledColor = Color::yellow();
  // Table index 0..7.
  int ID = 0;
  bool isPlayerNear = true;
  Vec3 normalSize{1, 1, 1};
  Vec3 augmentedSize{1, 1, 1};

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Redraws the overlay at once and restarts its refresh.
  void SetGraphics();
  // The name text and its colour (white when bought, red when locked).
  void SetTMP();
  // The refresh: every `time` seconds of real time while isPlayerNear.
  Sequence UpdateOverlay(int ID, float time);
  // Makes this station the open one (or clears it) and shows or hides the panel.
  void OpenPanel(bool value);
};

}  // namespace gw
