/*
 * Derives the figures reported for a solved level: moves and pushes read from the solution's
 * letters, how often the pushed box changes, the state count, a difficulty score blending them,
 * and a lower bound on pushes. FiguresOf gathers them all and FiguresText joins them into one
 * line. The bound comes from PushLowerBound, which runs a backward search from each target through
 * PushDistances and then gives each target its own box at the least total cost with
 * CheapestAssignment.
 */
#include "Stats.h"
#include "GameState.h"
#include "SolverBoard.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Distance of a square from which no pushes bring a box to the target; an assignment that must use
// one totals at least this much, which PushLowerBound reads as no bound.
constexpr int Unreachable = INT_MAX / 4;
// Score weights: each factor of ten in the state count adds five points, and every two pushes add
// one.
constexpr double StatesWeight = 5.0;
constexpr double PushesPerPoint = 2.0;

struct Step {
    int Dx;
    int Dy;
};

const Step Steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool IsOpen(const std::vector<bool>& Area, int Column, int Row)
{
    return IsOnGrid(Column, Row) && Area[CellIndex(Column, Row)];
}

// Fewest pushes of a lone box from every square of the area to Target.
std::vector<int> PushDistances(const std::vector<bool>& Area, int Target)
{
    // Breadth-first search run backwards from Target, so each square is first reached by its
    // fewest pushes; other boxes are ignored, and squares outside Area stay Unreachable.
    std::vector<int> Distance(GridCells, Unreachable);
    std::vector<int> Queue{Target};
    Distance[Target] = 0;
    for (size_t Next = 0; Next < Queue.size(); ++Next) {
        int Column = Queue[Next] / GridRows, Row = Queue[Next] % GridRows;
        for (const Step& Way : Steps) {
            // The box came from one square back, pushed by a hero two squares back.
            int FromColumn = Column - Way.Dx, FromRow = Row - Way.Dy;
            if (!IsOpen(Area, FromColumn, FromRow) ||
                !IsOpen(Area, FromColumn - Way.Dx, FromRow - Way.Dy))
                continue;
            int From = CellIndex(FromColumn, FromRow);
            // In breadth-first order a square once reached is never improved on, so this also
            // keeps each square from being queued twice.
            if (Distance[From] <= Distance[Queue[Next]] + 1)
                continue;
            Distance[From] = Distance[Queue[Next]] + 1;
            Queue.push_back(From);
        }
    }
    return Distance;
}

// The least total cost of giving each row its own column (rows not more than columns): the
// Hungarian method with potentials, O(rows² × columns).
int64_t CheapestAssignment(const std::vector<std::vector<int>>& Cost)
{
    // Cost needs at least one row. Arrays count from 1; column 0 is a dummy holding the row being
    // added, and RowOfColumn of 0 marks a free column.
    int Rows = static_cast<int>(Cost.size()), Columns = static_cast<int>(Cost[0].size());
    const int64_t Infinite = INT64_MAX / 4;
    std::vector<int64_t> RowPotential(Rows + 1, 0), ColumnPotential(Columns + 1, 0);
    std::vector<int> RowOfColumn(Columns + 1, 0), Previous(Columns + 1, 0);
    for (int Row = 1; Row <= Rows; ++Row) {
        RowOfColumn[0] = Row;
        int Column = 0;
        // Least holds each column's smallest reduced cost from a row already in the tree, and
        // Previous the tree column that gave it.
        std::vector<int64_t> Least(Columns + 1, Infinite);
        std::vector<bool> Used(Columns + 1, false);
        do {
            Used[Column] = true;
            int AtRow = RowOfColumn[Column], Next = 0;
            int64_t Step = Infinite;
            for (int Other = 1; Other <= Columns; ++Other) {
                if (Used[Other])
                    continue;
                int64_t Reduced = Cost[AtRow - 1][Other - 1] - RowPotential[AtRow] -
                                  ColumnPotential[Other];
                if (Reduced < Least[Other]) {
                    Least[Other] = Reduced;
                    Previous[Other] = Column;
                }
                if (Least[Other] < Step) {
                    Step = Least[Other];
                    Next = Other;
                }
            }
            // Shifting the potentials by the smallest slack keeps every reduced cost non-negative
            // and makes the edge to Next tight, so Next joins the tree; the loop stops at a free
            // column.
            for (int Other = 0; Other <= Columns; ++Other)
                if (Used[Other]) {
                    RowPotential[RowOfColumn[Other]] += Step;
                    ColumnPotential[Other] -= Step;
                } else {
                    Least[Other] -= Step;
                }
            Column = Next;
        } while (RowOfColumn[Column] != 0);
        // Walks back along Previous, moving each row on the path to the next column, so the new
        // row gets a column and every earlier row stays matched.
        do {
            int Before = Previous[Column];
            RowOfColumn[Column] = RowOfColumn[Before];
            Column = Before;
        } while (Column != 0);
    }
    int64_t Total = 0;
    for (int Column = 1; Column <= Columns; ++Column)
        if (RowOfColumn[Column] != 0)
            Total += Cost[RowOfColumn[Column] - 1][Column - 1];
    return Total;
}

} // namespace

// Positions are relative to the hero's start at 0, 0. Example: two pushes in a row with Dx 1: the
// first leaves the hero at 1, 0 and the box at 2, 0, counting one change; the second brings the
// hero onto 2, 0, so the pair counts one.
int CountBoxChanges(const std::string& Solution)
{
    int Column = 0, Row = 0, Changes = 0;
    bool AnyBox = false;
    int BoxColumn = 0, BoxRow = 0;
    for (char Letter : Solution) {
        const Direction* Way = DirectionOfLetter(Letter);
        if (!Way)
            continue;
        Column += Way->Dx;
        Row += Way->Dy;
        if (Letter != Way->Push)
            continue;
        // The hero now stands where the box stood; a different box if that is not where
        // the last pushed box went.
        if (!AnyBox || Column != BoxColumn || Row != BoxRow)
            ++Changes;
        AnyBox = true;
        BoxColumn = Column + Way->Dx;
        BoxRow = Row + Way->Dy;
    }
    return Changes;
}

// Example: 999 states, 4 box changes and 30 pushes give 5 × 3 + 4 + 15 = 34; the + 1 keeps the
// logarithm defined for zero states.
int DifficultyScore(int Pushes, int BoxChanges, int64_t States)
{
    return static_cast<int>(std::lround(StatesWeight * std::log10(static_cast<double>(States) + 1) +
                                        BoxChanges + Pushes / PushesPerPoint));
}

int PushLowerBound(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow)
{
    // Only boxes and targets inside the hero's area count; a Goal, a box already on a target,
    // joins both lists and costs 0 to its own target.
    std::vector<bool> Area = HeroArea(Grid, HeroColumn, HeroRow);
    std::vector<int> Boxes, Targets;
    for (int Cell = 0; Cell < GridCells; ++Cell) {
        if (!Area[Cell])
            continue;
        if (Grid[Cell] == GameTile::Box || Grid[Cell] == GameTile::Goal)
            Boxes.push_back(Cell);
        if (Grid[Cell] == GameTile::Target || Grid[Cell] == GameTile::Goal)
            Targets.push_back(Cell);
    }
    // CheapestAssignment needs at least one row and no more rows than columns, so these cases give
    // no bound.
    if (Boxes.empty() || Targets.empty())
        return 0;
    if (Boxes.size() < Targets.size())
        return 0;
    // Each target needs a box of its own: the cheapest way to give every target a box, each
    // box counted by its fewest pushes to that target alone.
    std::vector<std::vector<int>> Cost;
    // Rows of Cost are targets and its columns boxes.
    for (int Target : Targets) {
        std::vector<int> Distance = PushDistances(Area, Target);
        std::vector<int> Row;
        for (int Box : Boxes)
            Row.push_back(Distance[Box]);
        Cost.push_back(Row);
    }
    int64_t Total = CheapestAssignment(Cost);
    // A target that no box can reach brings the total to Unreachable or beyond, and the bound is
    // then reported as 0.
    return Total >= Unreachable ? 0 : static_cast<int>(Total);
}

LevelFigures FiguresOf(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       const std::string& Solution, int64_t States, bool FewestProven)
{
    LevelFigures Figures;
    // Boxes are counted over the whole grid, not only the hero's area.
    Figures.Boxes = static_cast<int>(std::count(Grid.begin(), Grid.end(), GameTile::Box) +
                                     std::count(Grid.begin(), Grid.end(), GameTile::Goal));
    Figures.Moves = static_cast<int>(Solution.size());
    // Pushes are the upper-case letters, while Moves counts every character.
    Figures.Pushes = static_cast<int>(std::count_if(Solution.begin(), Solution.end(), [](char C) {
        return std::isupper(static_cast<unsigned char>(C));
    }));
    Figures.BoxChanges = CountBoxChanges(Solution);
    Figures.States = States;
    Figures.FewestProven = FewestProven;
    Figures.PushLowerBound = PushLowerBound(Grid, HeroColumn, HeroRow);
    Figures.Score = DifficultyScore(Figures.Pushes, Figures.BoxChanges, States);
    return Figures;
}

std::string FiguresText(const LevelFigures& Figures)
{
    return "pushes " + std::to_string(Figures.Pushes) +
           (Figures.FewestProven ? "" : " (fewest not proven, at least " +
                                            std::to_string(Figures.PushLowerBound) + ")") +
           ", moves " + std::to_string(Figures.Moves) + ", box changes " +
           std::to_string(Figures.BoxChanges) + ", states " + std::to_string(Figures.States) +
           ", score " + std::to_string(Figures.Score);
}
