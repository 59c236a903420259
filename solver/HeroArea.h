#pragma once
#include "Level.h"

#include <cstdint>
#include <vector>

// Every cell a hero at (Column, Row) could ever enter, by any pushes: the cells joined to it
// through cells that are not Wall, boxes included. The start cell counts unless it is a Wall.
std::vector<bool> HeroArea(const LevelGrid& Grid, int32_t Column, int32_t Row);

