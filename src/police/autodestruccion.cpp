/*
 * Waits in a sequence, then raises the event before requesting the object's destruction.
 */
#include "police/autodestruccion.hpp"

#include "platform/scene.hpp"

namespace gw {

Sequence Autodestruccion::Countdown() {
  co_await WaitForSeconds{delay};
  onDestroy.Invoke();
  scene().Destroy(gameObject());
}

}  // namespace gw
