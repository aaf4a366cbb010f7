#pragma once

// The aiming view and the weapons camera's feedback, on the weapons camera (a child of
// the main camera). One second of real time after aiming starts, the main camera stops
// drawing the weapons layer (20) and the hero's (8), and the weapons camera, put into
// the pose of the equipped weapon's class (or of that very weapon where the table has
// one), draws the weapon alone; ending aiming undoes it at once, and ending it within
// the second cancels the change. Each shot kicks the weapons camera up by recoilVec for
// half the gun's shot interval, each reload tilts it by reloadVec for the reload's
// length (game time); one of each at a time, a request while one runs is dropped.
//
// View: off -> pending (timeToChange; a new ChangeMask cancels it) -> on -> off.
//
// Setting a pose ends a running kick or tilt first, so that its undo cannot move the
// camera away from the pose just set (1 unit low, or tilted -40 degrees).

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/inventory/item.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace gw {

class Camera;

class ChangeCameraLayer : public Behaviour {
 public:
  static inline ChangeCameraLayer* instance = nullptr;

  // One pose of the weapons camera: for a weapon class, and for one item of it when
  // specificID > 0.
  struct LocalValues {
    TipoArma arma = TipoArma::Default;
    int specificID = 0;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
  };
  struct Local {
    std::vector<LocalValues> values;
  };

  static constexpr int kWeaponsLayer = 20;
  static constexpr int kPlayerLayer = 8;

  float timeToChange = 1;
  Ref<Camera> mainCamera;
  Ref<Camera> weaponsCam;
  int oldMask = -1;
  SequenceHandle changingRoutine;
  Local _local;
  Vec3 defaultPos{0, 0, 0};
  Quat defaultRot{1, 0, 0, 0};
  Vec3 recoilVec{0, 1, 0};
  SequenceHandle recoilRoutine;
  Vec3 reloadVec{0, 0, 40};
  SequenceHandle reloadRoutine;

  void Awake() override;
  void OnDestroy() override;

  // The aiming view on (after timeToChange) or off (at once).
  void ChangeMask(bool value);
  // The default pose, and for true the pose of the equipped weapon.
  void SetCameraPos(bool value);
  void RecoilEffect(float frequency);
  void ReloadEffect(float reloadTime);
  // Logs "LocalPosition: (x, y, z)" and "LocalRotation: (x, y, z, w)".
  void GetVariables();

  // True while the aiming view is pending.
  [[nodiscard]] bool changing() const noexcept { return IsRunning(changingRoutine); }

 private:
  Sequence ViewOn();
  Sequence Recoil(float seconds);
  Sequence ReloadTilt(float seconds);
};

}  // namespace gw
