#pragma once
// The search's admissible estimate of the pushes still needed.
#include "SolverBoard.h"

#include <vector>

constexpr int NoBound = -1;

// A minimum-cost matching of targets to boxes, kept square: rows past the targets stand for the
// spare boxes, at no cost. Costs are by row, a row of Size columns each.
struct BoundScratch {
    int Size = 0;
    int Targets = 0;
    std::vector<int> Cost;
    std::vector<int> RowPotential;
    std::vector<int> ColumnPotential;
    // RowOfColumn[Box + 1] - 1 is the row of the box; -1 for none. Empty when the bound did not
    // come from a matching.
    std::vector<int> RowOfColumn;
    std::vector<int> Way;
    std::vector<int> Least;
    std::vector<uint8_t> Used;
};

// The fewest pushes that could still fill every target when each target gets a box of its own,
// brought at its push distance with the other boxes aside, the hero at Hero: a minimum-cost
// matching of targets to boxes. NoBound when no such matching exists, so the position is dead.
int LowerBound(const SolverBoard& Board, const std::vector<int>& BoxCells, int Hero,
               BoundScratch& Work);

// The same after one push of box Column of Parent's matching, which LowerBound left; Hero is
// where the hero stands after the push. The other boxes keep their costs, so one search for a
// box for one target mends the matching.
int LowerBoundAfterPush(const SolverBoard& Board, const std::vector<int>& BoxCells, int Hero,
                        int Column, const BoundScratch& Parent, BoundScratch& Work);
