#pragma once

// Draws a scene with OpenGL 3.3 core: every active collider (box, sphere, capsule)
// as a lit solid coloured by what its object is, a ground grid, through the scene's
// main camera; then every active canvas as coloured rectangles. Shapes of one kind
// are drawn in one instanced call and the interface in one more, so the number of
// draw calls does not grow with the number of walkers. The instance lists are
// reused from frame to frame.

#include <epoxy/gl.h>

#include <vector>

#include "platform/math.hpp"
#include "platform/ui/color.hpp"

namespace gw {
class Scene;
class GameObject;
}  // namespace gw

namespace gw::view {

// What a scene object is, for its colour.
enum class ShapeRole { Building, Ground, Hero, Pedestrian, Police, Car, Helicopter, Prop };
[[nodiscard]] ShapeRole RoleOf(const GameObject& object) noexcept;
[[nodiscard]] Color RoleColor(ShapeRole role) noexcept;

class ScenePainter {
 public:
  ScenePainter();
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  void Paint(Scene& scene, Vec2 pixels);
  [[nodiscard]] int drawCalls() const noexcept { return drawCalls_; }

 private:
  struct Mesh {
    GLuint vao = 0, vertices = 0, instances = 0;
    GLsizei count = 0;
  };
  // Per instance: the model matrix's columns and the colour.
  struct Instance {
    float model[16];
    float color[4];
  };
  // Per interface rectangle: x, y, width, height in pixels (top-left origin), colour.
  struct Quad {
    float rect[4];
    float color[4];
  };
  void Collect(Scene& scene);
  void CollectCanvases(Scene& scene, Vec2 pixels);
  void DrawMesh(Mesh& mesh, const std::vector<Instance>& list);

  GLuint solid_ = 0, flat_ = 0, ui_ = 0;
  Mesh box_, sphere_, cylinder_;
  GLuint gridVao_ = 0, gridVbo_ = 0, uiVao_ = 0, uiQuad_ = 0, uiInstances_ = 0;
  GLsizei gridCount_ = 0;
  std::vector<Instance> boxes_, spheres_, cylinders_;
  std::vector<Quad> quads_;
  int drawCalls_ = 0;
};

}  // namespace gw::view
