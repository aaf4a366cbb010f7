#include "view/scene_painter.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace gw::view {
namespace {

bool NameHas(std::string_view name, std::string_view word) noexcept {
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  return std::search(name.begin(), name.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == b; }) != name.end();
}

constexpr const char* kSolidVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec4 tint;
void main() {
  worldNormal = mat3(model) * normal;
  tint = color;
  gl_Position = viewProjection * model * vec4(position, 1.0);
})";
// One sun and a sky fill: enough to read shapes, nothing more.
constexpr const char* kSolidFragment = R"(#version 330 core
in vec3 worldNormal;
in vec4 tint;
out vec4 fragColor;
void main() {
  vec3 n = normalize(worldNormal);
  float sun = max(dot(n, normalize(vec3(0.4, 1.0, 0.3))), 0.0);
  fragColor = vec4(tint.rgb * (0.35 + 0.65 * sun), tint.a);
})";
constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * vec4(position, 1.0); })";
constexpr const char* kFlatFragment = R"(#version 330 core
uniform vec4 color;
out vec4 fragColor;
void main() { fragColor = color; })";
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 rect;
layout(location = 2) in vec4 color;
uniform vec2 pixels;
out vec4 tint;
void main() {
  vec2 p = rect.xy + corner * rect.zw;
  tint = color;
  gl_Position = vec4(p.x / pixels.x * 2.0 - 1.0, 1.0 - p.y / pixels.y * 2.0, 0.0, 1.0);
})";
constexpr const char* kUiFragment = R"(#version 330 core
in vec4 tint;
out vec4 fragColor;
void main() { fragColor = tint; })";

GLuint Compile(GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

GLuint Program(const char* vertex, const char* fragment) {
  const GLuint p = glCreateProgram();
  const GLuint v = Compile(GL_VERTEX_SHADER, vertex), f = Compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  return p;
}

// Position and normal, interleaved.
using Vertices = std::vector<float>;

void Push(Vertices& v, Vec3 p, Vec3 n) {
  v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

Vertices UnitBox() {
  Vertices v;
  for (int axis = 0; axis < 3; ++axis)
    for (const float side : {-1.f, 1.f}) {
      Vec3 n{0}, u{0}, w{0};
      n[axis] = side;
      u[(axis + 1) % 3] = 1;
      w[(axis + 2) % 3] = 1;
      const Vec3 c = n * 0.5f;
      const Vec3 q[4] = {c - u * 0.5f - w * 0.5f, c + u * 0.5f - w * 0.5f, c + u * 0.5f + w * 0.5f,
                         c - u * 0.5f + w * 0.5f};
      for (const int i : {0, 1, 2, 0, 2, 3}) Push(v, q[i], n);
    }
  return v;
}

// Unit-radius sphere from latitude bands.
Vertices UnitSphere() {
  constexpr int kBands = 12, kSegments = 16;
  Vertices v;
  const auto at = [](int band, int seg) {
    const float t = glm::pi<float>() * static_cast<float>(band) / kBands;
    const float p = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
    return Vec3{std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)};
  };
  for (int b = 0; b < kBands; ++b)
    for (int s = 0; s < kSegments; ++s) {
      const Vec3 q[4] = {at(b, s), at(b + 1, s), at(b + 1, s + 1), at(b, s + 1)};
      for (const int i : {0, 1, 2, 0, 2, 3}) Push(v, q[i], q[i]);
    }
  return v;
}

// Unit-radius open cylinder along y from -0.5 to 0.5 (a capsule's body; its caps are
// spheres).
Vertices UnitCylinder() {
  constexpr int kSegments = 16;
  Vertices v;
  for (int s = 0; s < kSegments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
    const float b = glm::two_pi<float>() * static_cast<float>(s + 1) / kSegments;
    const Vec3 na{std::cos(a), 0, std::sin(a)}, nb{std::cos(b), 0, std::sin(b)};
    const Vec3 q[4] = {na + Vec3{0, -0.5f, 0}, nb + Vec3{0, -0.5f, 0}, nb + Vec3{0, 0.5f, 0},
                       na + Vec3{0, 0.5f, 0}};
    const Vec3 n[4] = {na, nb, nb, na};
    for (const int i : {0, 1, 2, 0, 2, 3}) Push(v, q[i], n[i]);
  }
  return v;
}

void InstanceAttributes(GLuint buffer, GLuint first, int vec4s, GLsizei stride) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (int i = 0; i < vec4s; ++i) {
    const GLuint loc = first + static_cast<GLuint>(i);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(i * 16)));
    glVertexAttribDivisor(loc, 1);
  }
}

template <class M>
void MakeMesh(M& mesh, const Vertices& v, GLsizei instanceStride) {
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glGenBuffers(1, &mesh.instances);
  InstanceAttributes(mesh.instances, 2, 5, instanceStride);
  mesh.count = static_cast<GLsizei>(v.size() / 6);
  glBindVertexArray(0);
}

template <class I>
void SetInstance(I& out, const glm::mat4& model, Color c) {
  std::copy_n(glm::value_ptr(model), 16, out.model);
  out.color[0] = c.r;
  out.color[1] = c.g;
  out.color[2] = c.b;
  out.color[3] = c.a;
}

}  // namespace

ShapeRole RoleOf(const GameObject& object) noexcept {
  const Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  const GameObject& top = root->gameObject();
  const std::string_view name = top.name;
  if (top.CompareTag("Player")) return ShapeRole::Hero;
  if (top.CompareTag("Car") || NameHas(name, "car") || NameHas(name, "vehicle"))
    return ShapeRole::Car;
  if (NameHas(name, "heli")) return ShapeRole::Helicopter;
  if (NameHas(name, "police") || NameHas(name, "cop") || NameHas(name, "swat"))
    return ShapeRole::Police;
  if (NameHas(name, "pedestrian") || NameHas(name, "walker")) return ShapeRole::Pedestrian;
  if (NameHas(name, "ground") || NameHas(name, "floor") || NameHas(name, "street"))
    return ShapeRole::Ground;
  if (NameHas(name, "building") || NameHas(name, "block") || NameHas(name, "house") ||
      NameHas(name, "wall") || top.isStatic)
    return ShapeRole::Building;
  return ShapeRole::Prop;
}

Color RoleColor(ShapeRole role) noexcept {
  switch (role) {
    case ShapeRole::Building:
      return {0.62f, 0.58f, 0.52f};
    case ShapeRole::Ground:
      return {0.30f, 0.42f, 0.28f};
    case ShapeRole::Hero:
      return {0.95f, 0.75f, 0.10f};
    case ShapeRole::Pedestrian:
      return {0.30f, 0.60f, 0.95f};
    case ShapeRole::Police:
      return {0.10f, 0.15f, 0.60f};
    case ShapeRole::Car:
      return {0.85f, 0.20f, 0.15f};
    case ShapeRole::Helicopter:
      return {0.20f, 0.20f, 0.20f};
    case ShapeRole::Prop:
      return {0.70f, 0.45f, 0.70f};
  }
  return {1, 1, 1};
}

ScenePainter::ScenePainter() {
  solid_ = Program(kSolidVertex, kSolidFragment);
  flat_ = Program(kFlatVertex, kFlatFragment);
  ui_ = Program(kUiVertex, kUiFragment);
  MakeMesh(box_, UnitBox(), sizeof(Instance));
  MakeMesh(sphere_, UnitSphere(), sizeof(Instance));
  MakeMesh(cylinder_, UnitCylinder(), sizeof(Instance));

  // The ground grid: lines every 10 m over a square kilometre, at y = 0.
  std::vector<float> grid;
  for (int i = -50; i <= 50; ++i) {
    const float a = static_cast<float>(i) * 10.f;
    grid.insert(grid.end(), {a, 0.01f, -500.f, a, 0.01f, 500.f, -500.f, 0.01f, a, 500.f, 0.01f, a});
  }
  gridCount_ = static_cast<GLsizei>(grid.size() / 3);
  glGenVertexArrays(1, &gridVao_);
  glBindVertexArray(gridVao_);
  glGenBuffers(1, &gridVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, gridVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiQuad_);
  glBindBuffer(GL_ARRAY_BUFFER, uiQuad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenBuffers(1, &uiInstances_);
  InstanceAttributes(uiInstances_, 1, 2, sizeof(Quad));
  glBindVertexArray(0);
}

ScenePainter::~ScenePainter() {
  for (Mesh* m : {&box_, &sphere_, &cylinder_}) {
    glDeleteBuffers(1, &m->vertices);
    glDeleteBuffers(1, &m->instances);
    glDeleteVertexArrays(1, &m->vao);
  }
  const GLuint buffers[] = {gridVbo_, uiQuad_, uiInstances_};
  glDeleteBuffers(3, buffers);
  const GLuint arrays[] = {gridVao_, uiVao_};
  glDeleteVertexArrays(2, arrays);
  glDeleteProgram(solid_);
  glDeleteProgram(flat_);
  glDeleteProgram(ui_);
}

void ScenePainter::Collect(Scene& scene) {
  boxes_.clear();
  spheres_.clear();
  cylinders_.clear();
  for (GameObject* g : scene.objects()) {
    if (!g || !g->activeInHierarchy()) continue;
    for (const auto& c : g->components()) {
      const auto* collider = dynamic_cast<const Collider*>(c.get());
      // Trigger volumes are rules, not things: they are not drawn.
      if (!collider || !collider->enabled() || collider->isTrigger) continue;
      const WorldShape s = collider->worldShape();
      const Color color = RoleColor(RoleOf(*g));
      switch (s.kind) {
        case ShapeKind::Box:
          SetInstance(boxes_.emplace_back(),
                      glm::translate(glm::mat4(1), s.center) * glm::mat4_cast(s.rotation) *
                          glm::scale(glm::mat4(1), s.halfExtents * 2.f),
                      color);
          break;
        case ShapeKind::Sphere:
          SetInstance(
              spheres_.emplace_back(),
              glm::translate(glm::mat4(1), s.center) * glm::scale(glm::mat4(1), Vec3{s.radius}),
              color);
          break;
        case ShapeKind::Capsule: {
          for (const Vec3 end : {s.p0, s.p1})
            SetInstance(
                spheres_.emplace_back(),
                glm::translate(glm::mat4(1), end) * glm::scale(glm::mat4(1), Vec3{s.radius}),
                color);
          const Vec3 axis = s.p1 - s.p0;
          const float length = glm::length(axis);
          if (length > 1e-5f) {
            // The unit cylinder's y becomes the segment, x and z two sides across it.
            const Vec3 along = axis / length;
            const Vec3 side = glm::normalize(
                glm::cross(along, std::abs(along.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
            glm::mat4 model(1);
            model[0] = glm::vec4(side * s.radius, 0);
            model[1] = glm::vec4(axis, 0);
            model[2] = glm::vec4(glm::cross(side, along) * s.radius, 0);
            model[3] = glm::vec4((s.p0 + s.p1) * 0.5f, 1);
            SetInstance(cylinders_.emplace_back(), model, color);
          }
          break;
        }
      }
    }
  }
}

void ScenePainter::CollectCanvases(Scene& scene, Vec2 pixels) {
  quads_.clear();
  for (GameObject* g : scene.objects()) {
    // A canvas is an active root object with a rectangle; its elements are drawn in
    // hierarchy order, parents below their children.
    if (!g || g->transform().parent() || !g->activeInHierarchy() ||
        !g->GetComponent<RectTransform>())
      continue;
    const CanvasMapping m = CanvasMappingOf(*g, pixels);
    g->VisitHierarchy(false, [&](GameObject& e) {
      const auto* graphic = e.GetComponent<Graphic>();
      // Texts need glyphs, which this painter does not have yet: only their boxes'
      // owners (panels, buttons, bars) are drawn.
      if (!graphic || !graphic->enabled() || dynamic_cast<const Text*>(graphic)) return true;
      const float alpha = graphic->color.a * CanvasGroup::Combined(e).alpha;
      if (alpha <= 0.f) return true;
      const Rect r = ScreenRect(e);
      const Vec2 topLeft = CanvasToPixel(m, {r.xMin(), r.yMax()});
      Quad& q = quads_.emplace_back();
      q.rect[0] = topLeft.x;
      q.rect[1] = topLeft.y;
      q.rect[2] = r.width * m.scale;
      q.rect[3] = r.height * m.scale;
      q.color[0] = graphic->color.r;
      q.color[1] = graphic->color.g;
      q.color[2] = graphic->color.b;
      q.color[3] = alpha;
      return true;
    });
  }
}

void ScenePainter::DrawMesh(Mesh& mesh, const std::vector<Instance>& list) {
  if (list.empty()) return;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)),
               list.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, static_cast<GLsizei>(list.size()));
  ++drawCalls_;
}

void ScenePainter::Paint(Scene& scene, Vec2 pixels) {
  drawCalls_ = 0;
  glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
  glClearColor(0.55f, 0.70f, 0.85f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (const Camera* camera = Camera::main(scene)) {
    // The engine's camera looks along +z with y up; OpenGL's along -z: the view
    // turns z round.
    const Transform& t = camera->transform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    const glm::mat4 view = glm::scale(glm::mat4(1), Vec3{1, 1, -1}) * glm::inverse(world);
    const float aspect = pixels.x / std::max(pixels.y, 1.f);
    const glm::mat4 projection =
        camera->orthographic
            ? glm::ortho(-camera->orthographicSize * aspect, camera->orthographicSize * aspect,
                         -camera->orthographicSize, camera->orthographicSize, camera->nearClipPlane,
                         camera->farClipPlane)
            : glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane,
                               camera->farClipPlane);
    const glm::mat4 viewProjection = projection * view;

    glEnable(GL_DEPTH_TEST);
    // The z turn mirrors the winding, so faces are not culled.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(flat_);
    glUniformMatrix4fv(glGetUniformLocation(flat_, "viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform4f(glGetUniformLocation(flat_, "color"), 0.25f, 0.25f, 0.25f, 1.f);
    glBindVertexArray(gridVao_);
    glDrawArrays(GL_LINES, 0, gridCount_);
    ++drawCalls_;

    Collect(scene);
    glUseProgram(solid_);
    glUniformMatrix4fv(glGetUniformLocation(solid_, "viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    DrawMesh(box_, boxes_);
    DrawMesh(sphere_, spheres_);
    DrawMesh(cylinder_, cylinders_);
  }

  CollectCanvases(scene, pixels);
  if (!quads_.empty()) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_);
    glUniform2f(glGetUniformLocation(ui_, "pixels"), pixels.x, pixels.y);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(Quad)),
                 quads_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(quads_.size()));
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

}  // namespace gw::view
