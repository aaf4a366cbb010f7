#pragma once

// A perspective camera on a scene object: field of view, far clip, culling mask and
// per-layer culling distances, and the rays through viewport and screen points. The
// main camera is the active one on an object tagged "MainCamera".

#include <array>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

class Scene;

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  int cullingMask = -1;
  std::array<float, 32> layerCullDistances{};

  // The first active camera on an object tagged "MainCamera", or null.
  [[nodiscard]] static Camera* main(Scene& scene);

  // Pixel size of the screen the camera draws to (Screen).
  [[nodiscard]] int pixelWidth() const noexcept;
  [[nodiscard]] int pixelHeight() const noexcept;

  // A ray from the camera through a viewport point (0..1 on x and y).
  [[nodiscard]] Ray ViewportPointToRay(Vec3 viewport) const;
  // A ray from the camera through a screen point in pixels.
  [[nodiscard]] Ray ScreenPointToRay(Vec3 screen) const;
};

}  // namespace gw
