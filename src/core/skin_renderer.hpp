#pragma once

// The renderer of a hero model's mesh: the material it draws with (one per skin) and
// whether it is drawn (hidden while the hero sits in a car).

#include <string>

#include "platform/component.hpp"

namespace gw {

class SkinRenderer : public Component {
 public:
  std::string material;
  bool enabled = true;
};

}  // namespace gw
