#pragma once

// The rating prompt's state that the save record keeps.

#include <functional>

#include "platform/contract.hpp"

namespace gw {

struct Rating : Contract<Rating> {
  // The live flags, or null while the prompt is absent: the player has reviewed the
  // game, and the play time counted towards the next prompt.
  std::function<bool*()> reviewed;
  std::function<float*()> savedTimePlayed;
  // A rewarding moment (production collected, a chest or safe emptied, a mission
  // reward, a skin bought): asks for a rating when the play time says it is due.
  std::function<void()> checkRequestReview;
};

}  // namespace gw
