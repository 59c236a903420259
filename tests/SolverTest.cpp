#include "GameState.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Drawn {
    LevelGrid Grid;
    int32_t HeroColumn = 0;
    int32_t HeroRow = 0;
};

// A level drawn in rows of the level files' letters, placed at the top-left of a board of wall.
Drawn Draw(const std::vector<std::string>& Rows)
{
    Drawn Level;
    Level.Grid.fill(GameTile::Wall);
    for (int Row = 0; Row < static_cast<int>(Rows.size()); ++Row)
        for (int Column = 0; Column < static_cast<int>(Rows[Row].size()); ++Column) {
            int32_t& Cell = Level.Grid[CellIndex(Column, Row)];
            switch (Rows[Row][Column]) {
            case ' ': Cell = GameTile::Floor; break;
            case 'b': Cell = GameTile::Box; break;
            case 't': Cell = GameTile::Target; break;
            case 'g': Cell = GameTile::Goal; break;
            case 'h':
                Cell = GameTile::Floor;
                Level.HeroColumn = Column;
                Level.HeroRow = Row;
                break;
            default: break;
            }
        }
    return Level;
}

SolveResult Solve(const Drawn& Level, int64_t StateLimit)
{
    return SolveLevel(Level.Grid, Level.HeroColumn, Level.HeroRow, StateLimit);
}

// Too few states for the exact search to finish: the guided one's solution, not proven.
const std::vector<std::string> TightBudgetLevel = {
    "wwwwwwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwwwwwww",
    "wwwwwt  tw     wwwww", "wwwww    w b b wwwww", "wwwwww  wwwwb  wwwww",
    "wwwww   b      wwwww", "wwwwwthtww bwwwwwwww", "wwwww  tww  wwwwwwww"};
constexpr int64_t TightBudget = 20000;

// The two searches run in threads of their own; under a state limit alone the answer must not
// hang on how they were timed.
TEST(SolverTest, StateLimitedAnswerIsTheSameEveryRun)
{
    Drawn Level = Draw(TightBudgetLevel);
    SolveResult First = Solve(Level, TightBudget);
    ASSERT_EQ(First.Outcome, SolveOutcome::Solved);
    EXPECT_FALSE(First.Proven);
    EXPECT_LE(First.States, TightBudget);
    EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, First.Solution));
    for (int Run = 0; Run < 4; ++Run) {
        SolveResult Again = Solve(Level, TightBudget);
        EXPECT_EQ(Again.Solution, First.Solution);
        EXPECT_EQ(Again.States, First.States);
        EXPECT_EQ(Again.Proven, First.Proven);
    }
    SolveResult Roomy = Solve(Level, DefaultStateLimit);
    ASSERT_EQ(Roomy.Outcome, SolveOutcome::Solved);
    EXPECT_TRUE(Roomy.Proven);
    EXPECT_LE(Roomy.Pushes, First.Pushes);
    for (int Run = 0; Run < 2; ++Run)
        EXPECT_EQ(Solve(Level, DefaultStateLimit).States, Roomy.States);
}

} // namespace
