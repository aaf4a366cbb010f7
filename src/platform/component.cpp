/*
 * Forwards to the owning object and, through it, to its scene and world. gameObject_ is null until
 * the component is attached and isn't tested here, so constructors must not call these.
 */
#include "platform/component.hpp"

#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace gw {

Transform& Component::transform() const noexcept {
  return gameObject_->transform();
}
World& Component::world() const noexcept {
  return gameObject_->world();
}
Scene& Component::scene() const noexcept {
  return gameObject_->scene();
}
bool Component::CompareTag(std::string_view tag) const noexcept {
  return gameObject_->CompareTag(tag);
}
void Component::Log(std::string_view line) const {
  world().log().Write(line);
}

}  // namespace gw
