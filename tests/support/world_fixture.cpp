#include "support/world_fixture.hpp"
