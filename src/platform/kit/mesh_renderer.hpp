#pragma once

// The renderer of a rigid mesh (a car body, a prop): whether it is drawn and the
// material it draws with. Each renderer owns its material, so colouring one car never
// recolours another made from the same template.

#include <string>

#include "platform/component.hpp"
#include "platform/ui/color.hpp"

namespace gw {

struct Material {
  std::string name;
  Color color = Color::white();
  bool operator==(const Material&) const = default;
};

class MeshRenderer : public Component {
 public:
  Material material;
  bool enabled = true;
};

}  // namespace gw
