#include "platform/kit/camera.hpp"

#include <cmath>

#include "platform/game_object.hpp"
#include "platform/kit/screen.hpp"
#include "platform/scene.hpp"

namespace gw {

Camera* Camera::main(Scene& scene) {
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

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
  const float aspect = pixelHeight() > 0
                           ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight())
                           : 1.f;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float x = (viewport.x * 2.f - 1.f) * tanHalf * aspect;
  const float y = (viewport.y * 2.f - 1.f) * tanHalf;
  const Transform& t = transform();
  Ray r;
  r.origin = t.position();
  r.direction = Normalized(t.TransformDirection(Vec3{x, y, 1.f}));
  return r;
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  const float w = pixelWidth() > 0 ? static_cast<float>(pixelWidth()) : 1.f;
  const float h = pixelHeight() > 0 ? static_cast<float>(pixelHeight()) : 1.f;
  return ViewportPointToRay(Vec3{screen.x / w, screen.y / h, 0});
}

}  // namespace gw
