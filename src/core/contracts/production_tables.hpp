#pragma once

// The production tables, as the save record reads and restores them.

#include <functional>
#include <vector>

#include "platform/contract.hpp"

namespace gw {

// One production table (core/player_records.hpp).
struct Mesa;

struct ProductionTables : Contract<ProductionTables> {
  // The live table list (HousingSystem's mesa), or null while the tables are absent.
  std::function<std::vector<Mesa>*()> mesa;
  // After a loaded table list: for each station i (from 0), whether it finished
  // (without paying), then that station's graphics.
  std::function<void()> refreshTables;
};

}  // namespace gw
