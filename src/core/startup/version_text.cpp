// The version label.
#include "core/startup/version_text.hpp"

#include "platform/world.hpp"

namespace gw {

void VersionText::Awake() {
  if (versionText) versionText->SetText(world().app().version);
}

}  // namespace gw
