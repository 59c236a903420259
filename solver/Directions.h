#pragma once
// The board as the solver pads it, and the four ways a hero steps or pushes on it.
#include "Level.h"

#include <cstdint>
#include <string>

// The solver's board has a ring of wall round the game's, so a step never leaves it.
constexpr int PaddedRows = GridRows + 2;
constexpr int PaddedColumns = GridColumns + 2;
constexpr int PaddedCells = PaddedRows * PaddedColumns;

inline int PaddedCell(int Column, int Row) { return (Column + 1) * PaddedRows + Row + 1; }

struct Direction {
    int Step;
    int32_t Dx;
    int32_t Dy;
    char Walk;
    char Push;
};
extern const Direction Directions[4];

// The direction of a solution's letter, a step (l r u d) or a push (L R U D); null for any other.
const Direction* DirectionOfLetter(char Letter);

// The pushes (L R U D) among a solution's letters.
int CountPushes(const std::string& Solution);
