/*
 * Gives a lower bound on the pushes still needed by matching each target to a different box at the
 * least total PushDistance, using the Hungarian method over buffers in the caller's BoundScratch,
 * which are reused between calls. When matching would take too much work, it sums each target's
 * nearest box instead. Either way, a target that no box can reach gives NoBound.
 */
#include "LowerBound.h"

#include <algorithm>
#include <climits>

namespace {

// The cost of a box that cannot reach a target: more than any real total.
constexpr int Unreachable = 1 << 20;
// Past this much work a matching takes too long for each position: the bound is then each
// target's nearest box, weaker but as safe.
constexpr long MostMatchingWork = 100000;

// Several targets may count the same box, so this never exceeds the matching's total. With no
// boxes Nearest stays NoWay and the result is NoBound.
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

} // namespace

int LowerBound(const SolverBoard& Board, const std::vector<int>& BoxCells, int Hero,
               BoundScratch& Work)
{
    int Rows = static_cast<int>(Board.TargetCells.size());
    int Columns = static_cast<int>(BoxCells.size());
    Work.RowOfColumn.clear();
    // RowOfColumn is already cleared, so it holds no assignment here or on the nearest-box path.
    if (Rows == 0)
        return 0;
    // 46 targets and 46 boxes give 97,336 and are matched; 47 give 103,823 and use nearest boxes.
    if (long(Rows) * Rows * Columns > MostMatchingWork)
        return NearestBoxesBound(Board, BoxCells, Hero);
    // The Hungarian method with potentials, rows and columns counted from 1; column 0 stands
    // for the row being placed.
    Work.Cost.resize(size_t(Rows) * Columns);
    // An unreachable pair gets a large finite cost rather than NoWay, so the matching still
    // completes and an impossible one shows as a total of at least Unreachable.
    for (int Row = 0; Row < Rows; ++Row)
        for (int Column = 0; Column < Columns; ++Column) {
            uint16_t Distance = PushDistance(Board, Row, BoxCells[Column], Hero);
            Work.Cost[size_t(Row) * Columns + Column] = Distance == NoWay ? Unreachable : Distance;
        }
    Work.RowPotential.assign(Rows + 1, 0);
    Work.ColumnPotential.assign(Columns + 1, 0);
    Work.RowOfColumn.assign(Columns + 1, 0);
    Work.Way.assign(Columns + 1, 0);
    // Each pass adds target Row along the cheapest augmenting path: Least holds each column's
    // smallest reduced cost so far, Way the column it came from, and Delta shifts the potentials.
    // The path ends at a box column no row holds (RowOfColumn 0), and the second loop flips
    // assignments back along Way.
    for (int Row = 1; Row <= Rows; ++Row) {
        Work.RowOfColumn[0] = Row;
        int Column = 0;
        Work.Least.assign(Columns + 1, INT_MAX);
        Work.Used.assign(Columns + 1, 0);
        do {
            Work.Used[Column] = 1;
            int From = Work.RowOfColumn[Column], Delta = INT_MAX, Next = 0;
            for (int Other = 1; Other <= Columns; ++Other) {
                if (Work.Used[Other])
                    continue;
                int Reduced = Work.Cost[size_t(From - 1) * Columns + Other - 1] -
                              Work.RowPotential[From] - Work.ColumnPotential[Other];
                if (Reduced < Work.Least[Other]) {
                    Work.Least[Other] = Reduced;
                    Work.Way[Other] = Column;
                }
                if (Work.Least[Other] < Delta) {
                    Delta = Work.Least[Other];
                    Next = Other;
                }
            }
            for (int Other = 0; Other <= Columns; ++Other)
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
    // -ColumnPotential[0] equals the matched cost; RowOfColumn now maps each box column to its
    // target row, both from 1, or 0 when the box has no target.
    int Total = -Work.ColumnPotential[0];
    return Total >= Unreachable ? NoBound : Total;
}
