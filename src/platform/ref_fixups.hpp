#pragma once

// Internal to Scene::Instantiate: the handles copied while a template's components
// are copied, so that those pointing into the template can be redirected.

#include <memory>
#include <vector>

#include "platform/object.hpp"

namespace gw::detail {
struct RefFixups {
  std::vector<std::shared_ptr<LifeToken>*> slots;
};
}  // namespace gw::detail
