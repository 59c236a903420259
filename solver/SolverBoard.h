#pragma once
// The solver's view of a level: what stays the same while solving, worked out once.
#include "Directions.h"
#include "Level.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int NoCell = -1;
// Pushes from a cell to a target when no pushes can bring a box there.
constexpr uint16_t NoWay = UINT16_MAX;
// A box has at most four sides the hero may stand on, told apart by the walls round it.
constexpr int Sides = 4;
constexpr uint8_t NoSide = UINT8_MAX;

// "column C, row R" of the game's board.
std::string CellText(int Cell);

struct SolverBoard {
    // A box or the hero may stand here: the hero's area, less the boxes that never move.
    std::vector<uint8_t> Open;
    // Targets still to fill: those that no box covers for good.
    std::vector<uint8_t> Target;
    std::vector<int> TargetCells;
    // Cells numbered for the search's keys: Cells[Number[Cell]] == Cell.
    std::vector<int> Number;
    std::vector<int> Cells;
    std::vector<int> StartBoxes;
    int Start = 0;
    // Boxes beyond the targets: that many may stay off targets for good.
    int Spare = 0;
    // SideOf[Number[Box]][Cell]: the side of a box at Box that a hero at Cell is on: cells
    // joined without passing the box, other boxes aside, share a side. NoSide for cells that
    // are not open or are the box's own.
    std::vector<std::vector<uint8_t>> SideOf;
    // Distance[T][Number[Box] * Sides + Side]: the fewest pushes that bring a box from Box, the
    // hero on that side of it, onto TargetCells[T], other boxes aside; NoWay when none can.
    std::vector<std::vector<uint16_t>> Distance;
    // Some target can still be reached from here, other boxes aside.
    std::vector<uint8_t> Good;
};

// The fewest pushes that bring the box at Box onto target T with the hero at Hero, other
// boxes aside; NoWay when none can.
inline uint16_t PushDistance(const SolverBoard& Board, int T, int Box, int Hero)
{
    int Number = Board.Number[Box];
    const uint16_t* Distance = &Board.Distance[T][size_t(Number) * Sides];
    uint8_t Side = Board.SideOf[Number][Hero];
    if (Side != NoSide)
        return Distance[Side];
    uint16_t Least = NoWay;
    for (int Other = 0; Other < Sides; ++Other)
        Least = Distance[Other] < Least ? Distance[Other] : Least;
    return Least;
}

// Builds the board and tries the quick proofs that the level cannot be solved, whatever the
// search: a target the hero cannot reach, boxes that can never move off floor, targets that too
// few boxes can reach. Returns what makes the level unsolvable, or an empty text.
std::string PrepareBoard(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                         SolverBoard& Board);

// The fewest pushes a solution may have when none has fewer than Floor. With no spare box,
// each push moves a box to a square of the other colour of a chessboard and the boxes end on
// the targets, so every solution's pushes have the same parity.
int FewestPossible(const SolverBoard& Board, int Floor);

// Whether the box at Cell can never move, with Boxes marking every box. Frozen gets the boxes
// that hold each other in place, Cell first, when it is so. Marks is scratch of PaddedCells.
bool IsFrozen(const SolverBoard& Board, const std::vector<uint8_t>& Boxes, int Cell,
              std::vector<uint8_t>& Marks, std::vector<int>& Frozen);
