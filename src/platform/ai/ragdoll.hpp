#pragma once

// The ragdoll switch of a character: once active the body falls limp and its
// animation and movement stop.

#include "platform/component.hpp"

namespace gw {

class Ragdoll : public Component {
 public:
  [[nodiscard]] bool isActive() const noexcept { return active_; }
  // Switches the body to ragdoll; a second call changes nothing.
  void ActivateRagdoll() noexcept {
    active_ = true;
    ++activations;
  }
  // How many times the switch was thrown (a body may be knocked down again).
  int activations = 0;

 private:
  bool active_ = false;
};

}  // namespace gw
