#pragma once
// The search's admissible estimate of the pushes still needed.
#include "SolverBoard.h"

#include <vector>

constexpr int NoBound = -1;

struct BoundScratch {
    std::vector<int> Cost;
    std::vector<int> RowPotential;
    std::vector<int> ColumnPotential;
    // After a matching: RowOfColumn[Box + 1] - 1 is the target of the box, -1 for none. Empty
    // when the bound came otherwise.
    std::vector<int> RowOfColumn;
    std::vector<int> Way;
    std::vector<int> Least;
    std::vector<uint8_t> Used;
};

// The fewest pushes that could still fill every target when each target gets a box of its own,
// brought at its push distance with the other boxes aside, the hero at Hero: a minimum-cost matching of targets to
// boxes. NoBound when no such matching exists, so the position is dead.
int LowerBound(const SolverBoard& Board, const std::vector<int>& BoxCells, int Hero,
               BoundScratch& Work);
