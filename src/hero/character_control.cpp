/*
 * Turns each frame's input into a body turn, a camera pitch and one walking move, using the
 * controller and camera that Start looks up once; without either, that part is skipped.
 */
#include "hero/character_control.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/kit/character_controller.hpp"
#include "platform/world.hpp"

namespace gw {

void CharacterControl::Start() {
  world().input().cursorLockState = Input::CursorLockMode::Locked;
  charController = GetComponent<CharacterController>();
  if (Transform* c = transform().Find("Camera")) cam = &c->gameObject();
}

void CharacterControl::Update() {
  const Input& in = world().input();
  const float dt = world().time().deltaTime;
  const float mouseX = in.GetAxisRaw("Mouse X") * sensitivity * dt;
  const float mouseY = in.GetAxisRaw("Mouse Y") * sensitivity * dt;
  xRotation -= mouseY;
  if (cam) cam->transform().localRotation = Euler(std::clamp(xRotation, -70.f, 70.f), 0, 0);
  // About the world's up axis, whatever the body's own tilt.
  transform().SetRotation(AngleAxis(mouseX, vec3::up) * transform().rotation());

  Vec3 move = transform().right() * in.GetAxis("Horizontal") +
              transform().forward() * in.GetAxis("Vertical");
  // Shortens only long input: both axes at 1 give a length of about 1.41, cut to 1, while a half
  // push of 0.5 keeps its slower pace.
  if (Magnitude(move) > 1.f) move = Normalized(move);
  const float s = in.GetKey("LeftShift") ? speed * 1.6f : speed;
  if (CharacterController* cc = charController.get()) cc->SimpleMove(move * s);
}

}  // namespace gw
