/*
 * Each enable restarts the countdown at the full delay, and onDestroy listeners run before the
 * object is destroyed.
 */
#include "platform/ai/self_destruct.hpp"

#include "platform/scene.hpp"

namespace gw {

void SelfDestruct::OnEnable() {
  StopSequence(countdown_);
  countdown_ = StartSequence(Countdown());
}

void SelfDestruct::OnDisable() {
  StopSequence(countdown_);
}

Sequence SelfDestruct::Countdown() {
  co_await WaitForSeconds{delay};
  onDestroy.Invoke();
  scene().Destroy(gameObject());
}

}  // namespace gw
