#pragma once

// The volume around the home base's stations: while the hero (a collider whose root
// object is tagged "Player") is inside, the stations' overlays refresh.

#include <vector>

#include "platform/behaviour.hpp"
#include "platform/object.hpp"

namespace gw {

class MesaProduccion;

class ActivadorMesas : public Behaviour {
 public:
  // The stations among its children, collected when it is created.
  std::vector<Ref<MesaProduccion>> mesaProduccion;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace gw
