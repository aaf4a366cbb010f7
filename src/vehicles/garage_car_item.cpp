/*
 * Plays the button sound for a tapped row and hands the row's ID to the garage.
 */
#include "vehicles/garage_car_item.hpp"

#include "menu/inventario_audio.hpp"
#include "vehicles/garage_system.hpp"

namespace gw {

void GarageCarItem::SelectCar() {
  if (InventarioAudio* audio = InventarioAudio::instance) audio->PlaySound(audio->button, true);
  if (GarageSystem* garage = GarageSystem::instance) garage->SelectedCar(ID);
}

}  // namespace gw
