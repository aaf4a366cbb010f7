#pragma once

// The debug panel: adds currency for testing and refreshes its display.

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class DebugPanel : public Behaviour {
 public:
  Ref<GameObject> panel;

  // Add value to Dineros, Orbes or Shards (saturating) and refresh that counter.
  void AddDineros(int value);
  void AddOrbes(int value);
  void AddFrags(int value);
  // Shows or hides the panel.
  void DrawDebugPanel();
};

}  // namespace gw
