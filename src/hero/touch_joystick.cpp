#include "hero/touch_joystick.hpp"

#include <cmath>
#include <string>

#include "platform/animator/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/screen.hpp"
#include "platform/kit/virtual_input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene.hpp"
#include "platform/world.hpp"

namespace gw {

// The range is taken with this joystick's own factor from the start (75 for a camera
// joystick, 100 otherwise), so the knob clamp and the axis scale always agree and a
// full push of the movement joystick gives exactly 2. cameraJoystick is a scene value
// set after creation, so the first frame takes the range again.
TouchJoystick::TouchJoystick() {
  MovementRange = RangeForScreen();
}

TouchJoystick::TouchJoystick(const TouchJoystick& other)
    : VirtualJoystick(other),
      MovementRange(other.MovementRange),
      axesToUse(other.axesToUse),
      m_StartPos(other.m_StartPos),
      shooterButton(other.shooterButton),
      fixAimSens(other.fixAimSens),
      fixSens(other.fixSens),
      isAimWeapon(other.isAimWeapon),
      MaxDistanceToShoot(other.MaxDistanceToShoot),
      layers(other.layers),
      obstacles(other.obstacles) {}

int TouchJoystick::RangeForScreen() const noexcept {
  return (cameraJoystick ? 75 : 100) * Screen::width / 1280;
}

void TouchJoystick::Start() {
  if (GameObject* p = scene().FindWithTag("Player")) {
    player = p;
    anim = p->GetComponentInChildren<Animator>();
  }
  cam = Camera::main(scene());
  m_StartPos = transform().position();
  MovementRange = RangeForScreen();
  started_ = true;
  CreateVirtualAxes();
}

void TouchJoystick::OnEnable() {
  // A joystick enabled again after being disabled registers its axes again.
  if (started_ && !registered_) CreateVirtualAxes();
}

void TouchJoystick::OnDisable() {
  if (!registered_) return;
  VirtualInput& vi = VirtualInput::Of(world());
  if (m_UseX) vi.UnRegisterVirtualAxis(world(), horizontalAxisName);
  if (m_UseY) vi.UnRegisterVirtualAxis(world(), verticalAxisName);
  m_HorizontalVirtualAxis = nullptr;
  m_VerticalVirtualAxis = nullptr;
  registered_ = false;
  if (shooterButton) {
    SetFire(false);
    doShoot = false;
  }
}

void TouchJoystick::CreateVirtualAxes() {
  m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
  m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
  VirtualInput& vi = VirtualInput::Of(world());
  if (m_UseX) m_HorizontalVirtualAxis = &vi.RegisterVirtualAxis(world(), horizontalAxisName, true);
  if (m_UseY) m_VerticalVirtualAxis = &vi.RegisterVirtualAxis(world(), verticalAxisName, true);
  registered_ = true;
}

float TouchJoystick::verticalValue() const noexcept {
  return m_VerticalVirtualAxis ? m_VerticalVirtualAxis->GetValue() : 0.f;
}
float TouchJoystick::horizontalValue() const noexcept {
  return m_HorizontalVirtualAxis ? m_HorizontalVirtualAxis->GetValue() : 0.f;
}

bool TouchJoystick::isAiming() {
  testAiming = anim && anim->GetBool("IsAiming");
  return testAiming;
}

void TouchJoystick::UpdateVirtualAxes(Vec3 value) {
  MovementRange = RangeForScreen();
  const float range = MovementRange > 0 ? static_cast<float>(MovementRange) : 1.f;
  Vec2 d{(value.x - m_StartPos.x) / range, (value.y - m_StartPos.y) / range};
  float k = 2.f;
  if (cameraJoystick) {
    const float len2 = d.x * d.x + d.y * d.y;
    d *= len2;
    Camera* main = Camera::main(scene());
    const float fov = main ? main->fieldOfView : 60.f;
    if (isAiming() && shooterButton)
      k = world().settings().GetFloat("AimSens", 1.f) * (fov / 70.f) * fixAimSens;
    else
      k = world().settings().GetFloat("CamSens", 1.f) * (2.f - fov / 70.f) * fixSens;
  }
  if (m_UseX && m_HorizontalVirtualAxis) m_HorizontalVirtualAxis->Update(d.x * k);
  if (m_UseY && m_VerticalVirtualAxis) m_VerticalVirtualAxis->Update(d.y * k);
}

void TouchJoystick::OnDrag(Vec2 position) {
  lockCamera = cameraJoystick;
  // The clamp uses the range of this joystick on the current screen, the same one the
  // axes are scaled by, so a full push always gives the full value.
  MovementRange = RangeForScreen();
  Vec3 offset{std::trunc(position.x - m_StartPos.x), std::trunc(position.y - m_StartPos.y), 0};
  if (!m_UseX) offset.x = 0;
  if (!m_UseY) offset.y = 0;
  const float range = static_cast<float>(MovementRange);
  if (Magnitude(offset) > range && Magnitude(offset) > 0) offset = Normalized(offset) * range;
  const Vec3 knob = m_StartPos + offset;
  transform().SetPosition(knob);
  UpdateVirtualAxes(knob);
  AutoShoot();
}

void TouchJoystick::OnPointerUp(Vec2) {
  lockCamera = !cameraJoystick;
  transform().SetPosition(m_StartPos);
  UpdateVirtualAxes(m_StartPos);
  if (shooterButton) {
    SetFire(false);
    doShoot = false;
  }
}

void TouchJoystick::OnPointerDown(Vec2) {
  if (shooterButton) AutoShoot();
}

void TouchJoystick::SetFire(bool down) {
  Input& in = world().input();
  if (down && !fireHeld_) in.PressButton("RT");
  // Release always: a release of a button not held is harmless.
  if (!down) in.ReleaseButton("RT");
  fireHeld_ = down;
}

void TouchJoystick::AutoShoot() {
  if (!isAimWeapon) return;
  Camera* main = Camera::main(scene());
  shootable = false;
  if (main) {
    const Ray ray = main->ViewportPointToRay(Vec3{0.5f, 0.5f, 0});
    Physics::Of(world()).RaycastAll(hits_, ray.origin, ray.direction, MaxDistanceToShoot, layers);
    const std::vector<RaycastHit>& hits = hits_;
    targetDist = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
      const RaycastHit& h = hits[i];
      GameObject& root = h.collider->transform().root().gameObject();
      if (root.name.find("Protagonista") != std::string::npos) continue;
      shootable = true;
      targetDist = targetDist == 0 ? h.distance : std::min(targetDist, h.distance);
      Log("Hit(" + std::to_string(i) + "): " + h.collider->gameObject().name + " (" + root.name +
          ")");
    }
    hits_.clear();  // the hits point at colliders of this frame only
  }
  Camera* c = cam ? cam.get() : main;
  if (shootable && c) {
    const Ray ray = c->ScreenPointToRay(
        Vec3{static_cast<float>(c->pixelWidth() / 2), static_cast<float>(c->pixelHeight() / 2), 0});
    obstacle = Physics::Of(world()).Raycast(ray.origin, ray.direction, targetDist, obstacles);
    doShoot = !obstacle;
  } else {
    doShoot = false;
  }
  SetFire(doShoot);
}

}  // namespace gw
