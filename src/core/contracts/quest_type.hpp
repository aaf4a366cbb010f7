#pragma once

// The mission kinds, shared by the missions and the subsystems they call (music).

#include <cstdint>

namespace gw {

// A mission's kind; indexes mission times, colours, music, counters and daily tasks.
enum class QuestType : std::int32_t {
  Eliminar = 0,    // eliminate a number of enemies
  Recoger = 1,     // collect a number of items
  Transporte = 2,  // seize contraband at a guarded pickup point and deliver it
  Carrera = 3,     // race through checkpoints in order
};
inline constexpr int kQuestTypeCount = 4;

}  // namespace gw
