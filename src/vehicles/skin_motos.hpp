#pragma once

// Marks a motorbike's rider figure (no behaviour of its own: the driving mode dresses
// the figure in the hero's current model and skin).

#include "platform/component.hpp"

namespace gw {

class SkinMotos : public Component {};

}  // namespace gw
