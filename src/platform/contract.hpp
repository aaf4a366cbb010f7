#pragma once

// Contracts: the calls one subsystem answers for the subsystems below it, which may
// not include its headers. Each providing subsystem has one small struct of
// std::function members in a header both sides include; the struct lives in the
// world's service registry and is reached as X::Of(world), created empty on first
// use, so a new world starts with every provider absent and nothing of one world
// survives into the next.
//
// - An empty member means the provider is absent. Callers go through Call and Ask,
//   which treat an empty member exactly as an absent provider.
// - One member per question: a question several consumers ask is one member.
// - A provider fills its members when it is made (usually in Awake) and may capture
//   a Ref to itself; once that Ref reads empty its members answer as absent.
//
//   struct Driving : Contract<Driving> {
//     std::function<bool()> isDriving;   // the hero is driving a car
//   };
//   Driving::Of(world()).isDriving = [self = Ref<ModoConduccion>(this)] {
//     return self && self->isDriving;
//   };
//   if (Ask(Driving::Of(world()).isDriving, false)) ...

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/services.hpp"

namespace gw {

class World;

// The world's service registry (world.hpp stays out of every contract header).
[[nodiscard]] Services& ServicesOf(World& world) noexcept;

template <class Self>
struct Contract {
  // The world's instance of this contract, created empty when first asked for.
  [[nodiscard]] static Self& Of(World& world) {
    Services& services = ServicesOf(world);
    if (Self* found = services.Get<Self>()) return *found;
    return services.Set(std::make_unique<Self>());
  }
};

// Calls a member that answers nothing; an empty member (absent provider) does nothing.
template <class... Params, class... Args>
void Call(const std::function<void(Params...)>& member, Args&&... args) {
  if (member) member(std::forward<Args>(args)...);
}

// The member's answer, or absent when the member is empty (the provider is absent).
template <class R, class... Params, class... Args>
[[nodiscard]] R Ask(const std::function<R(Params...)>& member, std::type_identity_t<R> absent,
                    Args&&... args) {
  return member ? member(std::forward<Args>(args)...) : std::move(absent);
}

}  // namespace gw
