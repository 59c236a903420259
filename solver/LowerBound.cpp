#include "LowerBound.h"

#include <algorithm>
#include <climits>

namespace {

// The cost of a box that cannot reach a target: more than any real total.
constexpr int Unreachable = 1 << 20;
// Past this much work a matching takes too long for each position: the bound is then each
// target's nearest box, weaker but as safe.
constexpr long MostMatchingWork = 100000;

int NearestBoxesBound(const SolverBoard& Board, const std::vector<int>& BoxCells, int Hero)
{
    int Total = 0;
    for (size_t Target = 0; Target < Board.TargetCells.size(); ++Target) {
        int Nearest = NoWay;
        for (int Cell : BoxCells)
            Nearest = std::min<int>(Nearest, PushDistance(Board, Target, Cell, Hero));
        if (Nearest == NoWay)
            return NoBound;
        Total += Nearest;
    }
    return Total;
}

void FillColumn(const SolverBoard& Board, int Box, int Hero, int Column, BoundScratch& Work)
{
    for (int Row = 0; Row < Work.Targets; ++Row) {
        uint16_t Distance = PushDistance(Board, Row, Box, Hero);
        Work.Cost[size_t(Row) * Work.Size + Column] = Distance == NoWay ? Unreachable : Distance;
    }
}

// Finds a column for the free Row along the cheapest alternating path, as in the Hungarian
// method with potentials: rows and columns counted from 1, column 0 standing for Row.
void PlaceRow(BoundScratch& Work, int Row)
{
    int Size = Work.Size;
    Work.RowOfColumn[0] = Row;
    int Column = 0;
    std::fill(Work.Least.begin(), Work.Least.end(), INT_MAX);
    std::fill(Work.Used.begin(), Work.Used.end(), 0);
    do {
        Work.Used[Column] = 1;
        int From = Work.RowOfColumn[Column], Delta = INT_MAX, Next = 0;
        const int* Costs = &Work.Cost[size_t(From - 1) * Size];
        for (int Other = 1; Other <= Size; ++Other) {
            if (Work.Used[Other])
                continue;
            int Reduced = Costs[Other - 1] - Work.RowPotential[From] - Work.ColumnPotential[Other];
            if (Reduced < Work.Least[Other]) {
                Work.Least[Other] = Reduced;
                Work.Way[Other] = Column;
            }
            if (Work.Least[Other] < Delta) {
                Delta = Work.Least[Other];
                Next = Other;
            }
        }
        for (int Other = 0; Other <= Size; ++Other)
            if (Work.Used[Other]) {
                Work.RowPotential[Work.RowOfColumn[Other]] += Delta;
                Work.ColumnPotential[Other] -= Delta;
            } else {
                Work.Least[Other] -= Delta;
            }
        Column = Next;
    } while (Work.RowOfColumn[Column] != 0);
    do {
        int Previous = Work.Way[Column];
        Work.RowOfColumn[Column] = Work.RowOfColumn[Previous];
        Column = Previous;
    } while (Column != 0);
}

int MatchedCost(const BoundScratch& Work)
{
    int Total = 0;
    for (int Column = 1; Column <= Work.Size; ++Column)
        Total += Work.Cost[size_t(Work.RowOfColumn[Column] - 1) * Work.Size + Column - 1];
    return Total >= Unreachable ? NoBound : Total;
}

} // namespace

int LowerBound(const SolverBoard& Board, const std::vector<int>& BoxCells, int Hero,
               BoundScratch& Work)
{
    int Targets = static_cast<int>(Board.TargetCells.size());
    int Size = static_cast<int>(BoxCells.size());
    Work.RowOfColumn.clear();
    if (Targets == 0)
        return 0;
    if (long(Size) * Size * Size > MostMatchingWork)
        return NearestBoxesBound(Board, BoxCells, Hero);
    Work.Size = Size;
    Work.Targets = Targets;
    Work.Cost.assign(size_t(Size) * Size, 0);
    for (int Column = 0; Column < Size; ++Column)
        FillColumn(Board, BoxCells[Column], Hero, Column, Work);
    Work.RowPotential.assign(Size + 1, 0);
    Work.ColumnPotential.assign(Size + 1, 0);
    Work.RowOfColumn.assign(Size + 1, 0);
    Work.Way.assign(Size + 1, 0);
    Work.Least.assign(Size + 1, INT_MAX);
    Work.Used.assign(Size + 1, 0);
    for (int Row = 1; Row <= Size; ++Row)
        PlaceRow(Work, Row);
    return MatchedCost(Work);
}

int LowerBoundAfterPush(const SolverBoard& Board, const std::vector<int>& BoxCells, int Hero,
                        int Column, const BoundScratch& Parent, BoundScratch& Work)
{
    if (Parent.RowOfColumn.empty())
        return LowerBound(Board, BoxCells, Hero, Work);
    Work = Parent;
    FillColumn(Board, BoxCells[Column], Hero, Column, Work);
    // Free the box's row, and lower the box's potential until no cost of it falls below the
    // potentials: then the matching of the others stays cheapest and one row is to place.
    int Row = Work.RowOfColumn[Column + 1];
    Work.RowOfColumn[Column + 1] = 0;
    int Lowest = INT_MAX;
    for (int Other = 1; Other <= Work.Size; ++Other)
        Lowest = std::min(Lowest, Work.Cost[size_t(Other - 1) * Work.Size + Column] -
                                      Work.RowPotential[Other]);
    Work.ColumnPotential[Column + 1] = Lowest;
    PlaceRow(Work, Row);
    return MatchedCost(Work);
}
