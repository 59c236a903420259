#include "Corral.h"
#include "DeadlockPatterns.h"
#include "GameState.h"
#include "GoalRoom.h"
#include "SearchPass.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_EQ(Solve(Level, DefaultStateLimit).States, Roomy.States);
}

// Six targets in a room behind the door at column 4, row 2; boxes spread outside.
const std::vector<std::string> GoalRoomLevel = {
    "wwwwwwwwwwww", "wt tww     w", "wttt       w", "w  tw  ww  w", "wwwww b  b w",
    "wwwww      w", "wwwww bb b w", "wwwwwww b  w", "wwwwwww h ww", "wwwwwwwwwwww"};
constexpr int64_t GoalRoomBudget = 2000;

// The guided search alone, as SolveLevel runs it, with the room's order or without.
PassEnd GuidedAlone(const Drawn& Level, bool WithRoom, int64_t StateLimit, std::string& Moves,
                    bool FillFirst = false)
{
    SolverBoard Board;
    EXPECT_EQ(PrepareBoard(Level.Grid, Level.HeroColumn, Level.HeroRow, Board), "");
    GoalRoom Room;
    SolveOptions Options;
    Options.MaxSeconds = 0;
    SharedSearch Shared;
    SearchPass Guided(Board, Options, Shared, SolverClock::now());
    Guided.Weight = 3;
    if (WithRoom && FindGoalRoom(Board, Room))
        Guided.Room = &Room;
    Guided.FillFirst = FillFirst;
    PassEnd End = Guided.Run(StateLimit);
    if (End == PassEnd::Found)
        Moves = Guided.Solution();
    return End;
}

TEST(SolverTest, GoalRoomIsFilledInTheOrderWorkedOutOnce)
{
    Drawn Level = Draw(GoalRoomLevel);
    SolverBoard Board;
    ASSERT_EQ(PrepareBoard(Level.Grid, Level.HeroColumn, Level.HeroRow, Board), "");
    GoalRoom Room;
    ASSERT_TRUE(FindGoalRoom(Board, Room));
    EXPECT_EQ(CellText(Room.Door), "column 4, row 2");
    ASSERT_EQ(Room.Order.size(), 6u);
    // The far corner first, the cell beside the door last.
    EXPECT_EQ(CellText(Room.Order.back()), "column 3, row 2");
    EXPECT_EQ(Room.Pushes.back(), 0);

    std::string Moves;
    EXPECT_NE(GuidedAlone(Level, false, GoalRoomBudget / 2, Moves), PassEnd::Found);
    ASSERT_EQ(GuidedAlone(Level, true, GoalRoomBudget / 2, Moves), PassEnd::Found);
    EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, Moves));

    SolveResult Solved = Solve(Level, GoalRoomBudget);
    ASSERT_EQ(Solved.Outcome, SolveOutcome::Solved);
    EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, Solved.Solution));
    SolveResult Proven = Solve(Level, DefaultStateLimit);
    ASSERT_EQ(Proven.Outcome, SolveOutcome::Solved);
    EXPECT_TRUE(Proven.Proven);
    EXPECT_EQ(Proven.Pushes, 62);
    EXPECT_GE(Solved.Pushes, Proven.Pushes);
    if (Solved.Proven) {
        EXPECT_EQ(Solved.Pushes, Proven.Pushes);
    }
}

// Boxes crowd the room before the door: heading for the room's next target with the box
// nearest it finds the way in where heading for every target at once wanders.
TEST(SolverTest, GoalRoomIsFilledOneBoxAtATime)
{
    Drawn Level = Draw({"wwwwwwwwwwwwwwwwwwww", "wwwwwwwww  wwwwwwwww", "wwwwwwwww bwwwwwwwww",
                        "wwwwwwwww     ww   w", "wwwwwwwww   wbb bb w", "wwwwwwwww   w  b b w",
                        "wwwwwwwww   w  bhb w", "wt  wwwww      bww w", "wttt            ww w",
                        "wt  wwwww     wwww w", "w ttwwwww      w   w", "wtttwwwww          w"});
    constexpr int64_t Budget = 5000;
    std::string Moves;
    EXPECT_NE(GuidedAlone(Level, true, Budget, Moves), PassEnd::Found);
    ASSERT_EQ(GuidedAlone(Level, true, Budget, Moves, true), PassEnd::Found);
    EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, Moves));
}

// A room whose only way in is a push by a hero standing inside it is no plan: the pushes
// through the door come from outside.
TEST(SolverTest, GoalRoomIsEnteredFromOutside)
{
    Drawn Level = Draw({"wwwwwwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwwwwwww", "wwwwtt wwwww   wwwww",
                        "wwww  twwww bb  wwww", "wwwwtt        bhwwww", "wwww  twww  wbb wwww",
                        "wwwwwwwwww bw   wwww", "wwwwwwwwww  wwwwwwww"});
    SolverBoard Board;
    ASSERT_EQ(PrepareBoard(Level.Grid, Level.HeroColumn, Level.HeroRow, Board), "");
    GoalRoom Room;
    ASSERT_TRUE(FindGoalRoom(Board, Room));
    for (int Entry : Room.Entrance)
        EXPECT_EQ(CellText(Entry), "column 5, row 4");
    std::string Moves;
    ASSERT_EQ(GuidedAlone(Level, true, 2000, Moves), PassEnd::Found);
    EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, Moves));
}

// The exact search alone, as SolveLevel runs it, with moves through corridors or without.
void ExactAlone(SearchPass& Exact, bool Tunnels, std::string& Moves)
{
    Exact.Tunnels = Tunnels;
    ASSERT_EQ(Exact.Run(DefaultStateLimit), PassEnd::Found);
    Moves = Exact.Solution();
}

// A box pushed into a corridor goes on to its end in one move, at the same count of pushes:
// the fewest stay proven, with fewer positions stored.
TEST(SolverTest, CorridorIsCrossedInOneMove)
{
    Drawn Level = Draw({"wwwwwwwwwwwwwwww", "w    wwwwwwwwwww", "w hb        t ww", "w    wwwwwwwwwww",
                        "w  b  wwwwwwwwww", "w     t wwwwwwww", "wwwwwwwwwwwwwwww"});
    SolverBoard Board;
    ASSERT_EQ(PrepareBoard(Level.Grid, Level.HeroColumn, Level.HeroRow, Board), "");
    SolveOptions Options;
    Options.MaxSeconds = 0;
    SharedSearch Shared;
    SearchPass Plain(Board, Options, Shared, SolverClock::now());
    SearchPass Carried(Board, Options, Shared, SolverClock::now());
    std::string PlainMoves, CarriedMoves;
    ExactAlone(Plain, false, PlainMoves);
    ExactAlone(Carried, true, CarriedMoves);
    EXPECT_EQ(Carried.FoundPushes(), Plain.FoundPushes());
    EXPECT_LT(Carried.Store.Count, Plain.Store.Count);
    EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, CarriedMoves));
    EXPECT_EQ(std::count_if(CarriedMoves.begin(), CarriedMoves.end(), [](char C) { return C < 'a'; }),
              Carried.FoundPushes());
    SolveResult Solved = Solve(Level, DefaultStateLimit);
    EXPECT_TRUE(Solved.Proven);
    EXPECT_EQ(Solved.Pushes, Plain.FoundPushes());
}

// The box on the top wall shuts the hero out of the corner behind the other box: neither can
// ever reach a target from this side, though neither is frozen and each has a target of its
// own. From the corner the hero pushes both home.
TEST(SolverTest, StuckGroupIsLearnedForTheHerosSide)
{
    const std::vector<std::string> Rows = {"wwwwwww", "wt b  w", "w   b w", "ww   ww", "w tbt w",
                                           "wwwwwww"};
    struct Case {
        int HeroColumn, HeroRow;
        bool Dead;
    };
    for (Case Hero : {Case{5, 4, true}, Case{5, 1, false}}) {
        Drawn Level = Draw(Rows);
        Level.HeroColumn = Hero.HeroColumn;
        Level.HeroRow = Hero.HeroRow;
        SolverBoard Board;
        ASSERT_EQ(PrepareBoard(Level.Grid, Level.HeroColumn, Level.HeroRow, Board), "");
        std::vector<uint8_t> Boxes(PaddedCells, 0);
        for (int Cell : Board.StartBoxes)
            Boxes[Cell] = 1;
        DeadlockMemory Memory;
        int Pushed = PaddedCell(4, 2);
        EXPECT_EQ(IsDeadGroup(Board, Boxes, Pushed, Board.Start, Memory), Hero.Dead);
        EXPECT_EQ(Memory.Learned, Hero.Dead ? 1 : 0);
        // The same group with the hero on the same side is known without a search.
        EXPECT_EQ(IsDeadGroup(Board, Boxes, PaddedCell(3, 1), Board.Start, Memory), Hero.Dead);
        EXPECT_EQ(Memory.Searches, 1);
    }
}

// The boxes of the level, the cells its hero reaches and what CorralPushes makes of them.
struct CorralCheck {
    SolverBoard Board;
    std::vector<uint8_t> Allowed;
    bool Dead = false;
    bool Found = false;
};

CorralCheck CheckCorral(const Drawn& Level)
{
    CorralCheck Check;
    SolverBoard& Board = Check.Board;
    EXPECT_EQ(PrepareBoard(Level.Grid, Level.HeroColumn, Level.HeroRow, Board), "");
    std::vector<uint8_t> Boxes(PaddedCells, 0), Reached(PaddedCells, 0);
    for (int Cell : Board.StartBoxes)
        Boxes[Cell] = 1;
    std::vector<int> Walk{Board.Start};
    Reached[Board.Start] = 1;
    for (size_t Next = 0; Next < Walk.size(); ++Next)
        for (const Direction& Way : Directions) {
            int Ahead = Walk[Next] + Way.Step;
            if (Board.Open[Ahead] && !Boxes[Ahead] && !Reached[Ahead]) {
                Reached[Ahead] = 1;
                Walk.push_back(Ahead);
            }
        }
    DeadlockMemory Memory;
    Check.Found = CorralPushes(Board, Boxes, Board.StartBoxes, Reached, nullptr, Board.Start,
                               Memory, Check.Allowed, Check.Dead);
    return Check;
}

// The box at column 4, row 1 shuts the hero out of the pocket with a target: the only push
// that can help is the one into the pocket, and the box below waits for it.
TEST(SolverTest, CorralLeavesOnlyThePushesIntoIt)
{
    Drawn Level = Draw({"wwwwwwww", "wt  b  w", "wwwwb  w", "w h t  w", "wwwwwwww"});
    CorralCheck Check = CheckCorral(Level);
    const SolverBoard& Board = Check.Board;
    const std::vector<uint8_t>& Allowed = Check.Allowed;
    ASSERT_TRUE(Check.Found);
    EXPECT_FALSE(Check.Dead);
    ASSERT_EQ(Allowed.size(), 2u);
    for (size_t Box = 0; Box < Allowed.size(); ++Box) {
        int Left = static_cast<int>(DirectionOfLetter('l') - Directions);
        bool Fence = Board.StartBoxes[Box] == PaddedCell(4, 1);
        EXPECT_EQ(Allowed[Box], Fence ? 1 << Left : 0) << CellText(Board.StartBoxes[Box]);
    }
    SolveResult Solved = Solve(Level, 100);
    ASSERT_EQ(Solved.Outcome, SolveOutcome::Solved);
    EXPECT_EQ(Solved.Pushes, 4);
}

// The two boxes shut the hero out of the corner behind them, and however they are pushed in
// they can never both reach targets: the position is dead.
TEST(SolverTest, ShutOutAreaThatCanNeverBeSolvedIsDead)
{
    Drawn Level = Draw({"wwwwwww", "wt b  w", "w   b w", "ww   ww", "w tbthw", "wwwwwww"});
    CorralCheck Check = CheckCorral(Level);
    EXPECT_TRUE(Check.Found);
    EXPECT_TRUE(Check.Dead);
}

// The lowest box could go up into the corner only from inside it: no push the hero can make.
// The two others can only be pushed in, and all three are stuck whichever goes first.
TEST(SolverTest, FencePushFromInsideTheAreaDoesNotHideIt)
{
    Drawn Level = Draw({"wwwwwwww", "wttt   w", "w    bww", "w   b  w", "w  wwb w", "wh ww  w",
                        "wwwwwwww"});
    CorralCheck Check = CheckCorral(Level);
    EXPECT_TRUE(Check.Found);
    EXPECT_TRUE(Check.Dead);
}

// With no spare box every solution's pushes have one parity, so a floor of the other parity
// rises by one; with a spare box nothing is known of the parity.
TEST(SolverTest, FewestPossibleFollowsThePushesParity)
{
    struct Case {
        std::vector<std::string> Rows;
        int Floor;
        int Fewest;
    };
    const std::vector<Case> Cases = {
        {{"wwwwwww", "wh b tw", "wwwwwww"}, 1, 2},
        {{"wwwwwww", "wh b tw", "wwwwwww"}, 2, 2},
        {{"wwwwwww", "wh b tw", "wwwwwww"}, 3, 4},
        {{"wwwwwww", "wh bt w", "wwwwwww"}, 0, 1},
        {{"wwwwwww", "whb btw", "wwwwwww"}, 0, 0},
        {{"wwwwwwww", "wh b t w", "w   b  w", "wwwwwwww"}, 0, 0},
        {{"wwwwwwww", "wh b t w", "w   b  w", "wwwwwwww"}, 1, 1},
    };
    for (const Case& Each : Cases) {
        Drawn Level = Draw(Each.Rows);
        SolverBoard Board;
        ASSERT_EQ(PrepareBoard(Level.Grid, Level.HeroColumn, Level.HeroRow, Board), "");
        EXPECT_EQ(FewestPossible(Board, Each.Floor), Each.Fewest) << Each.Rows[1] << Each.Floor;
    }
}

} // namespace
