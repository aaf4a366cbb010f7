#pragma once

// An on-screen joystick: finger drags on its knob become named virtual axes for the
// character kit. The camera joystick answers with a cubic response and the stored
// sensitivity; the aim joystick (shooterButton) also fires the equipped gun by itself
// (virtual button "RT") while a clear, non-hero target is under the cross-hair.

#include <string>
#include <vector>

#include "platform/kit/virtual_joystick.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/pointer_event.hpp"

namespace gw {

class VirtualAxis;
class Animator;
class Camera;

class TouchJoystick : public VirtualJoystick,
                      public PointerDownHandler,
                      public DragHandler,
                      public PointerUpHandler {
 public:
  enum class AxisOption : std::int32_t {
    Both = 0,            // both axes
    OnlyHorizontal = 1,  // only the horizontal axis
    OnlyVertical = 2,    // only the vertical axis
  };

  TouchJoystick();
  // A copy registers its own axes on its first frame.
  TouchJoystick(const TouchJoystick& other);

  int MovementRange = 0;
  AxisOption axesToUse = AxisOption::Both;
  Vec3 m_StartPos{0, 0, 0};
  bool m_UseX = false;
  bool m_UseY = false;
  bool shooterButton = false;
  bool testAiming = false;
  float fixAimSens = 0.1f;
  float fixSens = 0.1f;
  bool isAimWeapon = false;
  bool doShoot = false;
  float MaxDistanceToShoot = 1500;
  int layers = 0;
  int obstacles = 0;
  Ref<Camera> cam;
  bool shootable = false;
  bool obstacle = false;
  float targetDist = 0;
  Ref<GameObject> player;
  Ref<Animator> anim;

  // Pointer handlers, called by the interface's event dispatch.
  void OnPointerDown(PointerEventData& e) override { OnPointerDown(e.position); }
  void OnDrag(PointerEventData& e) override { OnDrag(e.position); }
  void OnPointerUp(PointerEventData& e) override { OnPointerUp(e.position); }
  // The same with a screen position in pixels.
  void OnPointerDown(Vec2 position);
  void OnDrag(Vec2 position);
  void OnPointerUp(Vec2 position);

  void UpdateVirtualAxes(Vec3 value);
  void AutoShoot();
  bool isAiming();

  // The value this joystick last wrote to its vertical / horizontal axis.
  [[nodiscard]] float verticalValue() const noexcept;
  [[nodiscard]] float horizontalValue() const noexcept;
  // The range a joystick of this kind has on the current screen.
  [[nodiscard]] int RangeForScreen() const noexcept;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CreateVirtualAxes();
  void SetFire(bool down);
  VirtualAxis* m_HorizontalVirtualAxis = nullptr;
  VirtualAxis* m_VerticalVirtualAxis = nullptr;
  bool registered_ = false;
  bool started_ = false;
  bool fireHeld_ = false;
  std::vector<RaycastHit> hits_;  // reused by AutoShoot
};

}  // namespace gw
