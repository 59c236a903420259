#pragma once
// Areas the boxes shut the hero out of.
#include "DeadlockPatterns.h"
#include "SolverBoard.h"

#include <vector>

// When boxes shut the hero out of an area that still needs work (a box off target on its
// fence or a target inside it) and every push the hero can make of the fence's boxes goes
// into the area, one of those pushes must come before the area can be solved: Allowed gets,
// for each box of BoxCells, the bits of the directions of those pushes, for the corral that
// has the fewest. Areas holding a cell of Skip are left alone. False when there is no such
// corral. Dead tells when one of them can never be solved: its boxes, the others taken off,
// cannot reach targets (see IsDeadBoxes).
bool CorralPushes(const SolverBoard& Board, const std::vector<uint8_t>& Boxes,
                  const std::vector<int>& BoxCells, const std::vector<uint8_t>& Reached,
                  const std::vector<uint8_t>* Skip, int Hero, DeadlockMemory& Memory,
                  std::vector<uint8_t>& Allowed, bool& Dead);
