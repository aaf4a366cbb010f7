/*
 * Converts between screen pixels, viewport positions (0 to 1 across the view) and world space.
 * ScreenPointToRay scales pixels to the viewport and hands over to ViewportPointToRay;
 * WorldToViewportPoint goes the opposite way. Both directions share aspect() and the same
 * projection fields, so they must change together.
 */
#include "platform/kit/camera.hpp"

#include <cmath>

#include "platform/game_object.hpp"
#include "platform/kit/screen.hpp"
#include "platform/scene.hpp"

namespace gw {

Camera* Camera::main(Scene& scene) {
  // Cameras that are disabled or inactive are passed over, so the result can be null even when
  // tagged objects exist.
  for (GameObject* g : scene.FindGameObjectsWithTag("MainCamera"))
    if (auto* c = g->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

int Camera::pixelWidth() const noexcept {
  return Screen::width;
}
int Camera::pixelHeight() const noexcept {
  return Screen::height;
}

float Camera::aspect() const noexcept {
  return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight())
                           : 1.f;
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
  const float cx = viewport.x * 2.f - 1.f;
  const float cy = viewport.y * 2.f - 1.f;
  const Transform& t = transform();
  Ray r;
  if (orthographic) {
    // Parallel rays: every ray looks straight ahead from its own point of the view.
    r.origin = t.position() + t.TransformDirection(
                                  Vec3{cx * orthographicSize * aspect(), cy * orthographicSize, 0});
    r.direction = t.forward();
    return r;
  }
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  r.origin = t.position();
  // Aims at a plane one unit ahead, where tanHalf is half the view's height. With a 90 degree
  // field and aspect 2, viewport (1, 0.5) gives (2, 0, 1) before normalizing.
  r.direction = Normalized(t.TransformDirection(Vec3{cx * tanHalf * aspect(), cy * tanHalf, 1.f}));
  return r;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 local = transform().InverseTransformDirection(world - transform().position());
  float halfHeight = orthographicSize;
  if (!orthographic) {
    // A point on the camera plane has no viewport position; keep it finite.
    const float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    // Behind the camera depth is negative, which mirrors x and y; callers can tell by the negative
    // z returned.
    halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * depth;
  }
  const float halfWidth = halfHeight * aspect();
  return Vec3{0.5f + local.x / (2.f * halfWidth), 0.5f + local.y / (2.f * halfHeight), local.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  const float w = pixelWidth() > 0 ? static_cast<float>(pixelWidth()) : 1.f;
  const float h = pixelHeight() > 0 ? static_cast<float>(pixelHeight()) : 1.f;
  return ViewportPointToRay(Vec3{screen.x / w, screen.y / h, 0});
}

}  // namespace gw
