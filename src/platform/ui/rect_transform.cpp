#include "platform/ui/rect_transform.hpp"

#include "platform/game_object.hpp"

namespace gw {

Vec2 RectTransform::size() const noexcept {
  Vec3 s = transform().lossyScale();
  return {sizeDelta.x * s.x, sizeDelta.y * s.y};
}

Rect RectTransform::rect() const noexcept {
  Vec3 p = transform().position();
  Vec2 sz = size();
  return {p.x - sz.x * pivot.x, p.y - sz.y * pivot.y, sz.x, sz.y};
}

Vec2 RectTransform::anchoredPosition() const noexcept {
  const Vec3& lp = transform().localPosition;
  return {lp.x, lp.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) noexcept {
  Vec3& lp = transform().localPosition;
  lp.x = p.x;
  lp.y = p.y;
}

Rect ScreenRect(const GameObject& object) noexcept {
  if (const auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
  Vec3 p = object.transform().position();
  return {p.x, p.y, 0.f, 0.f};
}

}  // namespace gw
