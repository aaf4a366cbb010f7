#pragma once

// Markers the scene puts on the policy screen and on the object holding the privacy
// policy's text, so that other components can find them; they do nothing themselves
// (the consent and policy texts are the consent dialog's).

#include "platform/behaviour.hpp"

namespace gw {

class PolicyMenu : public Behaviour {};

class PrivacyPolicyContent : public Behaviour {};

}  // namespace gw
