/*
 * Finds the cells a hero reaches by growing a bit set a whole 64-bit word at a time, and turns a
 * set of cells into the cell Number of its lowest padded index.
 */
#include "BitBoard.h"

BitBoard ReachedCells(const BitBoard& Free, int Start)
{
    // A step is a shift by one cell up or down a column, or by a column across.
    constexpr int Across = PaddedRows;
    BitBoard Reached;
    Reached.Set(Start);
    for (bool Grew = true; Grew;) {
        Grew = false;
        for (int Word = 0; Word < BoardWords; ++Word) {
            uint64_t Here = Reached.Words[Word];
            uint64_t Before = Word > 0 ? Reached.Words[Word - 1] : 0;
            uint64_t After = Word + 1 < BoardWords ? Reached.Words[Word + 1] : 0;
            // Cells run column by column, so a shift by one moves a row and a shift by Across
            // moves a column; bits shifted past a word's edge come in from the neighbouring words.
            uint64_t Next = Here | Here << 1 | Before >> (WordBits - 1) | Here >> 1 |
                            After << (WordBits - 1) | Here << Across |
                            Before >> (WordBits - Across) | Here >> Across |
                            After << (WordBits - Across);
            Next &= Free.Words[Word];
            // Words are updated in place, so growth in one word reaches the next within the same
            // pass; the passes stop once a pass adds no cell.
            Grew = Grew || (Next & ~Here) != 0;
            Reached.Words[Word] = Next | (Here & Free.Words[Word]);
        }
    }
    return Reached;
}

int SmallestNumber(const SolverBoard& Board, const BitBoard& Cells)
{
    for (int Word = 0; Word < BoardWords; ++Word)
        if (Cells.Words[Word] != 0)
            return Board.Number[Word * WordBits + __builtin_ctzll(Cells.Words[Word])];
    return static_cast<int>(Board.Cells.size());
}
