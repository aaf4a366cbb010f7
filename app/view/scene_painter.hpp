#pragma once

// Draws a scene with OpenGL 3.3 core: every active collider (box, sphere, capsule)
// and every line renderer as a lit solid coloured by what its object is, a ground
// grid, through the scene's main camera (or, as a map, from straight above the whole
// city); then the interface (see CanvasPainter) with its letters from one glyph
// texture. Shapes of one kind are drawn in one instanced call and the interface in
// one more, so the number of draw calls does not grow with the number of walkers.
// The instance lists are reused from frame to frame.

#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.hpp"
#include "platform/ui/color.hpp"
#include "view/canvas_painter.hpp"
#include "view/glyph_atlas.hpp"
#include "view/map_view.hpp"

namespace gw {
class Scene;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace gw

namespace gw::view {

// How a frame is drawn besides the scene itself.
struct PaintOptions {
  CanvasPainter::CanvasLayer canvasLayer;
  // The control held down now (drawn pressed), or null.
  const GameObject* pressed = nullptr;
  // Trigger volumes drawn too.
  bool showTriggers = false;
  // Set: the top-down map of this area instead of the camera's view.
  const MapArea* map = nullptr;
  // Drawn over the interface (the map's markers, the console pane).
  std::function<void(CanvasPainter&)> overlay;
};

class ScenePainter {
 public:
  ScenePainter();
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  void Paint(Scene& scene, Vec2 pixels, const PaintOptions& options = {});
  [[nodiscard]] int drawCalls() const noexcept { return drawCalls_; }
  // Solids (boxes, spheres, cylinders) drawn by the last Paint.
  [[nodiscard]] int shapes() const noexcept {
    return static_cast<int>(boxes_.size() + spheres_.size() + cylinders_.size());
  }
  // Time of the last Paint spent walking the scene and laying out (the rest is
  // OpenGL's), in seconds.
  [[nodiscard]] double collectSeconds() const noexcept { return collectSeconds_; }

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
  // An object's role as last read, with what it was read from.
  struct KnownRole {
    bool read = false;
    const Transform* parent = nullptr;
    std::string name;
    ShapeRole role = ShapeRole::Prop;
    bool unitPart = false;
  };
  const KnownRole& Known(const GameObject& object);
  void Collect(Scene& scene, bool showTriggers);
  void AddLine(const LineRenderer& line);
  void DrawMesh(Mesh& mesh, const std::vector<Instance>& list);

  GLuint solid_ = 0, flat_ = 0, ui_ = 0, atlasTexture_ = 0;
  Mesh box_, sphere_, cylinder_;
  GLuint gridVao_ = 0, gridVbo_ = 0, uiVao_ = 0, uiQuad_ = 0, uiInstances_ = 0;
  GLsizei gridCount_ = 0;
  std::vector<Instance> boxes_, spheres_, cylinders_;
  std::unordered_map<int, KnownRole> roles_;
  GlyphAtlas atlas_;
  CanvasPainter canvas_{atlas_};
  int drawCalls_ = 0;
  double collectSeconds_ = 0;
};

}  // namespace gw::view
