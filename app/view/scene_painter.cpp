/*
 * Draws a frame of the scene with OpenGL: colliders and lines as lit solids, then the interface as
 * blended rectangles on top. The constructor uploads the programs, meshes, grid and glyph texture
 * once; a context must be current there, in Paint and in the destructor. Paint works out the view
 * from the map area or the main camera, has Collect refill the three instance lists, and draws
 * each non-empty list with one instanced call. The attribute locations in the shaders, the
 * instance structs and the vertex array setup describe the same layout, so they must change
 * together.
 */
#include "view/scene_painter.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/game_object.hpp"
#include "platform/kit/camera.hpp"
#include "platform/kit/line_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene.hpp"

namespace gw::view {
namespace {

// The mat4 takes four locations, 2 to 5, which is why the colour sits at 6. Multiplying the normal
// by the plain model matrix is enough for these meshes: box normals lie along the scaled axes,
// spheres scale evenly and cylinders evenly across their axis. Only the length changes, and the
// fragment shader normalises it.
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
// A sun, a weaker light from the opposite side and a sky fill: every face of a box
// reads apart from its neighbours, nothing more.
constexpr const char* kSolidFragment = R"(#version 330 core
in vec3 worldNormal;
in vec4 tint;
out vec4 fragColor;
void main() {
  vec3 n = normalize(worldNormal);
  float sun = max(dot(n, normalize(vec3(0.4, 1.0, 0.3))), 0.0);
  float back = max(dot(n, normalize(vec3(-0.6, 0.3, -0.5))), 0.0);
  fragColor = vec4(tint.rgb * min(0.35 + 0.55 * sun + 0.3 * back, 1.0), tint.a);
})";
constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * vec4(position, 1.0); })";
constexpr const char* kFlatFragment = R"(#version 330 core
uniform vec4 color;
out vec4 fragColor;
void main() { fragColor = color; })";
// Interface rectangles and letters alike: a letter's coverage is the atlas's alpha;
// a plain rectangle samples the atlas's white texel.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 rect;
layout(location = 2) in vec4 uv;
layout(location = 3) in vec4 color;
uniform vec2 pixels;
out vec4 tint;
out vec2 texel;
void main() {
  vec2 p = rect.xy + corner * rect.zw;
  tint = color;
  texel = mix(uv.xy, uv.zw, corner);
  gl_Position = vec4(p.x / pixels.x * 2.0 - 1.0, 1.0 - p.y / pixels.y * 2.0, 0.0, 1.0);
})";
// The atlas is uploaded as a single red channel, so the coverage is read from r and scales the
// tint's alpha.
constexpr const char* kUiFragment = R"(#version 330 core
in vec4 tint;
in vec2 texel;
uniform sampler2D atlas;
out vec4 fragColor;
void main() { fragColor = vec4(tint.rgb, tint.a * texture(atlas, texel).r); })";

GLuint Compile(GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

// Deleting the shaders right after linking only marks them: OpenGL keeps them while they are
// attached, and they go with the program.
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

// Builds each face from its normal n and the two other axes u and w. Corners are not shared
// between faces, since each face needs its own normal for flat shading: 6 faces of 6 vertices make
// 36.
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
      // Two triangles from the four corners. The winding runs opposite ways on the two sides of an
      // axis, which is harmless while faces are not culled.
      for (const int i : {0, 1, 2, 0, 2, 3}) Push(v, q[i], n);
    }
  return v;
}

// Unit-radius sphere from latitude bands.
Vertices UnitSphere() {
  // 12 bands of 16 segments at 6 vertices each make 1152 vertices.
  constexpr int kBands = 12, kSegments = 16;
  Vertices v;
  const auto at = [](int band, int seg) {
    const float t = glm::pi<float>() * static_cast<float>(band) / kBands;
    const float p = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
    // Band 0 is the pole at +y and band 12 the one at -y. At the poles two corners of a quad
    // coincide, so one of its triangles has no area.
    return Vec3{std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)};
  };
  for (int b = 0; b < kBands; ++b)
    for (int s = 0; s < kSegments; ++s) {
      const Vec3 q[4] = {at(b, s), at(b + 1, s), at(b + 1, s + 1), at(b, s + 1)};
      // On a unit sphere about the origin a point is its own normal, so q serves as both.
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
    // Each edge keeps its own radial normal, so the light runs smoothly round the body although
    // the sides are flat.
    const Vec3 n[4] = {na, nb, nb, na};
    for (const int i : {0, 1, 2, 0, 2, 3}) Push(v, q[i], n[i]);
  }
  return v;
}

// Describes an instance as vec4s packed from offset 0, each 16 bytes after the last, at
// consecutive locations. It writes into the vertex array bound at the time, so the caller must
// bind that first.
void InstanceAttributes(GLuint buffer, GLuint first, int vec4s, GLsizei stride) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (int i = 0; i < vec4s; ++i) {
    const GLuint loc = first + static_cast<GLuint>(i);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(i * 16)));
    // A divisor of 1 moves to the next value once per instance rather than per vertex.
    glVertexAttribDivisor(loc, 1);
  }
}

// M must have vao, vertices, instances and count. The per-vertex data goes to locations 0 and 1
// and the five vec4s of an instance (four matrix columns and a colour) to 2 to 6, as the solid
// vertex shader expects. The instance buffer gets its storage later, in DrawMesh.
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
  // Six floats make a vertex, so the box's 216 floats count 36.
  mesh.count = static_cast<GLsizei>(v.size() / 6);
  glBindVertexArray(0);
}

// The unit cylinder (y from -0.5 to 0.5, radius 1) stretched from a to b with a
// radius: a capsule's body, a line's segment.
glm::mat4 SegmentModel(Vec3 a, Vec3 b, float radius) {
  // a and b must differ, or the division by the length yields no direction; both callers leave out
  // segments of about 1e-5 or less.
  const Vec3 axis = b - a;
  const Vec3 along = axis / glm::length(axis);
  // The helper vector must not be parallel to the segment, as the cross product would then be
  // zero. A steep segment, with along.y at 0.9 or more either way, takes the x axis instead of y.
  const Vec3 side =
      glm::normalize(glm::cross(along, std::abs(along.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
  glm::mat4 model(1);
  // The columns are where the mesh's x, y and z axes go. The y column is the whole axis, not a
  // unit vector, so y = 0.5 lands at the midpoint plus half the axis, which is b.
  model[0] = glm::vec4(side * radius, 0);
  model[1] = glm::vec4(axis, 0);
  model[2] = glm::vec4(glm::cross(side, along) * radius, 0);
  model[3] = glm::vec4((a + b) * 0.5f, 1);
  return model;
}

template <class I>
void SetInstance(I& out, const glm::mat4& model, Color c) {
  // glm stores matrices by column, the order in which the shader's mat4 attribute takes its four
  // vec4s.
  std::copy_n(glm::value_ptr(model), 16, out.model);
  out.color[0] = c.r;
  out.color[1] = c.g;
  out.color[2] = c.b;
  out.color[3] = c.a;
}

}  // namespace

// The glyph atlas is read here for its texture, so atlas_ has to be complete before the body runs,
// as members are.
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
    // Each step adds two lines, one along z and one along x, so 101 steps give 404 vertices. The
    // height of 0.01 keeps the lines from sharing a plane with a surface at y = 0, where the two
    // would flicker.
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

  // Two triangles over the unit square; the vertex shader stretches them to each rectangle and
  // uses the same corner to pick the texture coordinate.
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiQuad_);
  glBindBuffer(GL_ARRAY_BUFFER, uiQuad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenBuffers(1, &uiInstances_);
  // A UiQuad is read as three vec4s at locations 1 to 3: rectangle, texture coordinates and
  // colour. Its fields must stay in that order.
  InstanceAttributes(uiInstances_, 1, 3, sizeof(UiQuad));
  glBindVertexArray(0);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Rows of the atlas are packed one byte a pixel. With OpenGL's default alignment of 4, a width
  // that is not a multiple of 4 would skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.width(), atlas_.height(), 0, GL_RED,
               GL_UNSIGNED_BYTE, atlas_.pixels());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The context that made these objects must still be current, so the painter has to go before the
// window's context does.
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
  glDeleteTextures(1, &atlasTexture_);
  glDeleteProgram(solid_);
  glDeleteProgram(flat_);
  glDeleteProgram(ui_);
}

// Returns the role kept under the object's instance ID, refreshed first if needed. Collect asks
// for it for every enabled collider in each frame, and the name searches in RoleOf cost far more
// than this lookup.
const ScenePainter::KnownRole& ScenePainter::Known(const GameObject& g) {
  // Reading a role walks the parents' names: it is done again only when the object's
  // name or parent has changed since.
  KnownRole& k = roles_[g.GetInstanceID()];
  const Transform* parent = g.transform().parent();
  // The read flag covers an entry that the lookup has just created: a root object with an empty
  // name would otherwise match its blank fields and never get a role.
  if (!k.read || k.parent != parent || k.name != g.name) {
    const GameObject* unit = nullptr;
    k.role = RoleOf(g, &unit);
    k.unitPart = IsUnitPart(g, unit);
    k.parent = parent;
    k.name = g.name;
    k.read = true;
  }
  return k;
}

void ScenePainter::Collect(Scene& scene, bool showTriggers) {
  // Roles of objects long gone are dropped now and then.
  if (roles_.size() > 2 * scene.objects().size() + 64) roles_.clear();
  // Emptied rather than rebuilt: the vectors keep their capacity, so a steady scene needs no new
  // memory each frame.
  boxes_.clear();
  spheres_.clear();
  cylinders_.clear();
  for (GameObject* g : scene.objects()) {
    if (!g || !g->activeInHierarchy()) continue;
    for (const auto& c : g->components()) {
      // Lines are handled apart from colliders, so they show whatever the role of their object is.
      if (const auto* line = dynamic_cast<const LineRenderer*>(c.get())) {
        if (line->enabled()) AddLine(*line);
        continue;
      }
      const auto* collider = dynamic_cast<const Collider*>(c.get());
      if (!collider || !collider->enabled()) continue;
      const KnownRole& known = Known(*g);
      const ShapeRole role = known.role;
      // Trigger volumes are rules, not things: hidden unless asked for. A unit's
      // trigger part is its body, though (a walker has no other shape).
      if (collider->isTrigger && !showTriggers && !(IsUnit(role) && known.unitPart)) continue;
      const WorldShape s = collider->worldShape();
      const Color color = RoleColor(role);
      switch (s.kind) {
        case ShapeKind::Box:
          // Read from right to left: the unit box is scaled to its full size, turned, then moved.
          // Half extents are doubled because the mesh is one unit wide.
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
          // Whole spheres serve as caps; their inner halves are hidden inside the body.
          for (const Vec3 end : {s.p0, s.p1})
            SetInstance(
                spheres_.emplace_back(),
                glm::translate(glm::mat4(1), end) * glm::scale(glm::mat4(1), Vec3{s.radius}),
                color);
          // A capsule with no length between its ends is already complete as a sphere, and
          // SegmentModel could not find a direction for it.
          if (glm::length(s.p1 - s.p0) > 1e-5f)
            SetInstance(cylinders_.emplace_back(), SegmentModel(s.p0, s.p1, s.radius), color);
          break;
        }
      }
    }
  }
}

void ScenePainter::AddLine(const LineRenderer& line) {
  // Each segment a thin cylinder along it, in the gradient's colour at its middle.
  const int n = line.positionCount();
  // Used as the cylinder's radius: a multiplier of 1 gives 0.1, and thin lines are held at 0.02 so
  // that they stay visible.
  const float width = std::max(line.widthMultiplier * 0.1f, 0.02f);
  for (int i = 0; i + 1 < n; ++i) {
    const Vec3 a = line.positions[static_cast<std::size_t>(i)];
    const Vec3 b = line.positions[static_cast<std::size_t>(i + 1)];
    // Repeated points have no direction for SegmentModel, so they add no cylinder; the index still
    // advances, and the colours of the later segments do not shift.
    if (glm::length(b - a) < 1e-5f) continue;
    // With three points the two segments take the gradient at 0.25 and 0.75. The loop runs just
    // for n of 2 or more, so the divisor is at least 1.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n - 1);
    const glm::vec4 c = glm::mix(line.colorGradient.startColor, line.colorGradient.endColor, t);
    SetInstance(cylinders_.emplace_back(), SegmentModel(a, b, width), Color{c.r, c.g, c.b, c.a});
  }
}

// Replaces the mesh's instance buffer with the list and draws all of it in one call. The vertex
// array already points at this buffer, so new contents need no new attribute setup. An empty list
// costs no draw call.
void ScenePainter::DrawMesh(Mesh& mesh, const std::vector<Instance>& list) {
  if (list.empty()) return;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)),
               list.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, static_cast<GLsizei>(list.size()));
  ++drawCalls_;
}

// The order matters: solids are drawn with depth testing and no blending, then the interface over
// them the other way round. Each part sets the state it needs, since the last frame ended with the
// interface's.
void ScenePainter::Paint(Scene& scene, Vec2 pixels, const PaintOptions& options) {
  using Clock = std::chrono::steady_clock;
  Clock::duration collecting{};
  drawCalls_ = 0;
  glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
  glClearColor(0.55f, 0.70f, 0.85f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const Camera* camera = Camera::main(scene);
  // With neither a camera nor a map, the frame is the cleared background with the interface on it.
  // Past this test the camera may still be null, but then the map branch is taken.
  if (camera || options.map) {
    glm::mat4 viewProjection(1);
    if (options.map) {
      // Straight down on the area: x to the right, z up the window, height as depth
      // (the higher the nearer).
      const MapArea& a = *options.map;
      // The same scale as in MapPixel, so markers placed with it land on the solids they stand
      // for.
      const float perMetre = std::min(pixels.x, pixels.y) / (2.f * std::max(a.halfSide, 1.f));
      // Clip space is 2 wide over the whole window, hence the factor. For 800 by 600 and a half
      // side of 100 there are 3 pixels a metre, so sz is 0.01 and a point 100 m north of the
      // centre is at 1, the top edge.
      const float sx = 2.f * perMetre / pixels.x, sz = 2.f * perMetre / pixels.y;
      viewProjection = glm::mat4(0);
      viewProjection[0][0] = sx;
      viewProjection[2][1] = sz;
      // Height becomes depth with its sign turned, as the smaller depth is the nearer. Solids
      // between -1000 and 1000 m stay inside the clip range.
      viewProjection[1][2] = -1.f / 1000.f;
      viewProjection[3] = glm::vec4(-a.centre.x * sx, -a.centre.y * sz, 0, 1);
    } else {
      // The engine's camera looks along +z with y up; OpenGL's along -z: the view
      // turns z round.
      const Transform& t = camera->transform();
      // The camera's scale is left out, so it cannot distort the view.
      const glm::mat4 world =
          glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
      const glm::mat4 view = glm::scale(glm::mat4(1), Vec3{1, 1, -1}) * glm::inverse(world);
      // The lower bound of 1 avoids a division by zero for a window with no height.
      const float aspect = pixels.x / std::max(pixels.y, 1.f);
      // orthographicSize is half the height seen, and the aspect widens it to half the width.
      const glm::mat4 projection =
          camera->orthographic
              ? glm::ortho(-camera->orthographicSize * aspect, camera->orthographicSize * aspect,
                           -camera->orthographicSize, camera->orthographicSize,
                           camera->nearClipPlane, camera->farClipPlane)
              : glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane,
                                 camera->farClipPlane);
      viewProjection = projection * view;
    }

    // Has to be set again in each frame, because the interface pass switches it off.
    glEnable(GL_DEPTH_TEST);
    // The z turn mirrors the winding, so faces are not culled.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(flat_);
    glUniformMatrix4fv(glGetUniformLocation(flat_, "viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    // The grid gives the camera's view depth; the map has its own scale.
    if (!options.map) {
      glUniform4f(glGetUniformLocation(flat_, "color"), 0.25f, 0.25f, 0.25f, 1.f);
      glBindVertexArray(gridVao_);
      glDrawArrays(GL_LINES, 0, gridCount_);
      ++drawCalls_;
    }

    // Times the walk over the scene without the draw calls around it.
    const Clock::time_point start = Clock::now();
    Collect(scene, options.showTriggers);
    collecting += Clock::now() - start;
    glUseProgram(solid_);
    glUniformMatrix4fv(glGetUniformLocation(solid_, "viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    DrawMesh(box_, boxes_);
    DrawMesh(sphere_, spheres_);
    DrawMesh(cylinder_, cylinders_);
  }

  const Clock::time_point start = Clock::now();
  // Must come before the canvases and the overlay, which both append to the same list.
  canvas_.Clear();
  // The map replaces the play screen: only the window's own marks are drawn on it.
  if (!options.map) canvas_.AddCanvases(scene, pixels, options.canvasLayer, options.pressed);
  // Called after the canvases so that its quads come later in the list and cover theirs.
  if (options.overlay) options.overlay(canvas_);
  collecting += Clock::now() - start;
  collectSeconds_ = std::chrono::duration<double>(collecting).count();
  const std::vector<UiQuad>& quads = canvas_.quads();
  if (!quads.empty()) {
    // Quads have no depth of their own: they are laid over the scene and each other in list order,
    // which blending needs as well.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_);
    glUniform2f(glGetUniformLocation(ui_, "pixels"), pixels.x, pixels.y);
    // The sampler takes the number of a texture unit, 0, not the texture's name; the atlas is
    // bound to that unit just below.
    glUniform1i(glGetUniformLocation(ui_, "atlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(UiQuad)),
                 quads.data(), GL_STREAM_DRAW);
    // Six vertices are the two triangles of the unit square, repeated for each quad in a single
    // call.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(quads.size()));
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

}  // namespace gw::view
