/*
 * Derives the figures reported for a solved level from its solution and the search that found it.
 * The counts come from the solution's letters, and a push lower bound comes from the solver's own
 * bound at the start. A difficulty score mixes the states searched, box changes and pushes.
 * FiguresOf calls each of the others, and FiguresText turns the result into one line.
 */
#include "Stats.h"
#include "GameState.h"
#include "LowerBound.h"
#include "SolverBoard.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double StatesWeight = 5.0;
constexpr double PushesPerPoint = 2.0;

} // namespace

int CountBoxChanges(const std::string& Solution)
{
    // Column and Row are the hero's offset from its start, so box positions compare in one
    // relative frame without the level.
    int Column = 0, Row = 0, Changes = 0;
    bool AnyBox = false;
    int BoxColumn = 0, BoxRow = 0;
    for (char Letter : Solution) {
        const Direction* Way = DirectionOfLetter(Letter);
        if (!Way)
            continue;
        Column += Way->Dx;
        Row += Way->Dy;
        // Only a push letter goes on; a plain step just moves the hero.
        if (Letter != Way->Push)
            continue;
        // The hero now stands where the box stood; a different box if that is not where
        // the last pushed box went.
        if (!AnyBox || Column != BoxColumn || Row != BoxRow)
            ++Changes;
        AnyBox = true;
        // The box now stands one step beyond the hero. With the hero at offset 1 after a push
        // right, the box is at 2; a second push right brings the hero to 2, so no change is
        // counted.
        BoxColumn = Column + Way->Dx;
        BoxRow = Row + Way->Dy;
    }
    return Changes;
}

int DifficultyScore(int Pushes, int BoxChanges, int64_t States)
{
    // For example, 12 pushes, 5 box changes and 1234 states give 15.46 + 5 + 6 = 26.46, rounded to
    // 26.
    return static_cast<int>(std::lround(StatesWeight * std::log10(static_cast<double>(States) + 1) +
                                        BoxChanges + Pushes / PushesPerPoint));
}

int PushLowerBound(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow)
{
    SolverBoard Board;
    // Any text from PrepareBoard means the board cannot be set up, and 0 is the bound; NoBound
    // from LowerBound also gives 0.
    if (!PrepareBoard(Grid, HeroColumn, HeroRow, Board).empty())
        return 0;
    BoundScratch Work;
    int Bound = LowerBound(Board, Board.StartBoxes, Board.Start, Work);
    return Bound == NoBound ? 0 : Bound;
}

LevelFigures FiguresOf(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       const std::string& Solution, int64_t States, bool FewestProven)
{
    LevelFigures Figures;
    // Tiles of both Box and Goal count as boxes.
    Figures.Boxes = static_cast<int>(std::count(Grid.begin(), Grid.end(), GameTile::Box) +
                                     std::count(Grid.begin(), Grid.end(), GameTile::Goal));
    Figures.Moves = static_cast<int>(Solution.size());
    Figures.Pushes = CountPushes(Solution);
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
