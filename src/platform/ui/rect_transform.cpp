/*
 * Derives an element's screen rectangle from its transform on every call, with nothing cached.
 * Point queries go one of two ways: they test that axis-aligned rectangle, which takes no account
 * of rotation, or they cast the point along +Z onto the element's own plane and, for local
 * coordinates, bring the hit back through the transform.
 */
#include "platform/ui/rect_transform.hpp"

#include <cmath>

#include "platform/game_object.hpp"

namespace gw {

Vec2 RectTransform::size() const noexcept {
  Vec3 s = transform().lossyScale();
  return {sizeDelta.x * s.x, sizeDelta.y * s.y};
}

Rect RectTransform::rect() const noexcept {
  Vec3 p = transform().position();
  Vec2 sz = size();
  // The pivot is a fraction of the scaled size: x 200, width 100 and pivot 0.5 put the left edge
  // at 150.
  return {p.x - sz.x * pivot.x, p.y - sz.y * pivot.y, sz.x, sz.y};
}

Vec2 RectTransform::anchoredPosition() const noexcept {
  const Vec3& lp = transform().localPosition;
  return {lp.x, lp.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) noexcept {
  const Vec3 lp = transform().localPosition;
  // The local z is carried over, so depth survives a move.
  transform().localPosition = Vec3{p.x, p.y, lp.z};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        Vec3& worldPoint) noexcept {
  const Transform& t = rect.transform();
  const Vec3 normal = t.forward();
  const Vec3 origin{screenPoint.x, screenPoint.y, 0.f};
  const Vec3 direction{0.f, 0.f, 1.f};
  const float facing = Dot(normal, direction);
  // Near zero the ray runs along the plane and the division below has no usable result; worldPoint
  // is left untouched.
  if (std::fabs(facing) < 1e-6f) return false;
  const float distance = Dot(t.position() - origin, normal) / facing;
  worldPoint = origin + direction * distance;
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        Vec2& localPoint) noexcept {
  Vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
  Vec3 local = rect.transform().InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) noexcept {
  return rect.rect().Contains(screenPoint);
}

Rect ScreenRect(const GameObject& object) noexcept {
  if (const auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
  Vec3 p = object.transform().position();
  return {p.x, p.y, 0.f, 0.f};
}

}  // namespace gw
