#pragma once

// A marker on the aim button's object, with no behaviour of its own.

#include "platform/behaviour.hpp"

namespace gw {

class FixAimButton : public Behaviour {};

}  // namespace gw
