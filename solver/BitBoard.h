#pragma once
// The board as bits, cell by cell in the padded board's order, for walks that need to know
// only which cells the hero reaches: many cells at each step, without a queue.
#include "SolverBoard.h"

#include <cstdint>

constexpr int WordBits = 64;
constexpr int BoardWords = (PaddedCells + WordBits - 1) / WordBits;

struct BitBoard {
    uint64_t Words[BoardWords] = {};

    void Set(int Cell) { Words[Cell / WordBits] |= uint64_t(1) << (Cell % WordBits); }
    void Clear(int Cell) { Words[Cell / WordBits] &= ~(uint64_t(1) << (Cell % WordBits)); }
    bool Has(int Cell) const { return Words[Cell / WordBits] >> (Cell % WordBits) & 1; }
};

// The cells a hero at Start reaches over the free cells.
BitBoard ReachedCells(const BitBoard& Free, int Start);

// The smallest cell number among Cells; the number after the last when there is none.
int SmallestNumber(const SolverBoard& Board, const BitBoard& Cells);

// The smallest cell number a hero at Start reaches over the free cells.
inline int SmallestReached(const SolverBoard& Board, const BitBoard& Free, int Start)
{
    return SmallestNumber(Board, ReachedCells(Free, Start));
}
