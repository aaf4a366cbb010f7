#pragma once

// A camera on a scene object: perspective (field of view) or orthographic (half the
// height of the view in world units, as an overhead map uses), far clip, culling mask
// and per-layer culling distances, the rays through viewport and screen points and
// the viewport point of a world point. The main camera is the active one on an
// object tagged "MainCamera".

#include <array>

#include "platform/behaviour.hpp"
#include "platform/math.hpp"
#include "platform/physics/physics.hpp"

namespace gw {

class Scene;

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  // Parallel projection: the view is 2 × orthographicSize world units high (and the
  // screen's aspect wide) whatever the distance.
  bool orthographic = false;
  float orthographicSize = 5;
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
  // Where a world point appears: x and y in the viewport (0..1 inside the view), z its
  // distance in front of the camera along the view direction (negative behind it).
  [[nodiscard]] Vec3 WorldToViewportPoint(Vec3 world) const;

 private:
  [[nodiscard]] float aspect() const noexcept;
};

}  // namespace gw
