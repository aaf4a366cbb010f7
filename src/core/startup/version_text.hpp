#pragma once

// Shows the application's version string.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"
#include "platform/ui/text.hpp"

namespace gw {

class VersionText : public Behaviour {
 public:
  Ref<Text> versionText;
  void Awake() override;
};

}  // namespace gw
