/*
 * Tests the level generator and the figures given for levels. Generated levels must repeat under
 * one seed, pass the checks a level file on disk gets, keep goal-room targets behind a single
 * door, still play after dead floor is trimmed, and reduce to one canonical form under turns and
 * mirrors. SmallOptions is the base that each test changes. GeneratorRun and the test loops pass
 * one Random, one Made list and one Candidates counter through every GenerateLevel call in turn.
 * Tests that load files read the game's global Board and hero position, so ResetGameState comes
 * before each LoadLevel.
 */
#include "Board.h"
#include "GameState.h"
#include "Generator.h"
#include "LevelChecks.h"
#include "Levels.h"
#include "PackFigures.h"
#include "Stats.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A 9 by 7 board with two or three boxes, capped pull and solve state counts and at least six
// pushes. Tests that need another shape copy these options and override single fields.
GeneratorOptions SmallOptions(uint64_t Seed)
{
    GeneratorOptions Options;
    Options.Seed = Seed;
    Options.MinBoxes = 2;
    Options.MaxBoxes = 3;
    Options.Width = 9;
    Options.Height = 7;
    Options.PullStates = 20000;
    Options.SolveStates = 200000;
    Options.MinPushes = 6;
    return Options;
}

// The level files and solutions of a run, as kartonik-gen would write them.
std::vector<std::string> GeneratorRun(const GeneratorOptions& Options, int Count)
{
    // The Random is seeded only from Options.Seed, so a run depends on nothing but the options.
    // Made and Candidates are passed by reference to every GenerateLevel call, so each call sees
    // what the earlier ones left in them.
    Random Rng{Options.Seed};
    std::vector<std::string> Made, Texts;
    int64_t Candidates = 0;
    for (int Number = 0; Number < Count; ++Number) {
        GeneratedLevel Level;
        EXPECT_TRUE(GenerateLevel(Options, Rng, Made, Candidates, Level));
        // The solution is appended to the file text, so two runs compare equal only if layouts and
        // solutions both match.
        Texts.push_back(LevelFileText(Level.Grid, Level.HeroColumn, Level.HeroRow) +
                        Level.Solution);
    }
    return Texts;
}

TEST(GeneratorTest, SameSeedGivesTheSameLevels)
{
    // Three levels from seed 7 must match twice over. The first level from seed 8 must differ from
    // seed 7's.
    EXPECT_EQ(GeneratorRun(SmallOptions(7), 3), GeneratorRun(SmallOptions(7), 3));
    EXPECT_NE(GeneratorRun(SmallOptions(7), 1), GeneratorRun(SmallOptions(8), 1));
}

// Every level is read back from its file as the game reads it: closed, one hero, as many boxes
// as targets, and its solution plays; where it claims the fewest pushes, the solver agrees.
TEST(GeneratorTest, EveryLevelIsProven)
{
    ScopedWorkFolder Folder;
    // Two shapes, both 7 high: seed 11 makes 2 to 3 boxes on a board 7 wide, and seed 12 makes 3
    // to 4 boxes on one 11 wide.
    for (uint64_t Seed : {11u, 12u}) {
        GeneratorOptions Options = SmallOptions(Seed);
        Options.MinBoxes = Seed == 11 ? 2 : 3;
        Options.MaxBoxes = Options.MinBoxes + 1;
        Options.Width = Seed == 11 ? 7 : 11;
        Options.PullStates = 5000;
        Options.SolveStates = 20000;
        Random Rng{Seed};
        std::vector<std::string> Made;
        int64_t Candidates = 0;
        for (int Number = 0; Number < 3; ++Number) {
            GeneratedLevel Level;
            ASSERT_TRUE(GenerateLevel(Options, Rng, Made, Candidates, Level));
            std::string Text = LevelFileText(Level.Grid, Level.HeroColumn, Level.HeroRow);
            SCOPED_TRACE(Text);
            // Written to disk and checked from the file, with the solver held to the same
            // SolveStates limit as generation.
            WriteFile("level.txt", Text);
            LevelCheck Check = CheckLevelFile("level.txt", Options.SolveStates);
            ASSERT_TRUE(Check.Readable);
            // The streamed message is evaluated only when the expectation fails, so Findings[0] is
            // read only when there is one.
            EXPECT_TRUE(Check.Findings.empty()) << FindingLine("level.txt", Check.Findings[0]);
            EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow,
                                       Level.Solution));
            LevelFigures Figures = FiguresOf(Level.Grid, Level.HeroColumn, Level.HeroRow,
                                             Level.Solution, Level.States, Level.FewestPushes);
            EXPECT_GE(Figures.Pushes, Options.MinPushes);
            EXPECT_GE(Figures.Boxes, Options.MinBoxes);
            EXPECT_LE(Figures.Boxes, Options.MaxBoxes);
            EXPECT_GE(Figures.Pushes, Figures.PushLowerBound);
            // The push counts are compared only when the level claims fewest pushes and the
            // checker's solver finished within 20000 states. A solver that runs out of states
            // checks nothing here.
            if (Level.FewestPushes && Check.Solve.Outcome == SolveOutcome::Solved) {
                EXPECT_EQ(Check.Solve.Pushes, Figures.Pushes);
            }
        }
        // std::unique merges only neighbouring equal entries. The count is taken per seed, because
        // Made is declared inside the seed loop, and it must be three.
        EXPECT_EQ(std::unique(Made.begin(), Made.end()) - Made.begin(), 3);
    }
}

// The one square that, walled up, shuts every target off from the hero, none of the boxes
// behind it and its way in one wide (wall on two opposite sides); -1 when there is none.
int DoorToTargets(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow)
{
    auto Holds = [&](int Cell, int32_t Tile) { return Grid[Cell] == Tile; };
    // Every floor cell except the hero's is tried as the door, in cell-index order, and the first
    // one that qualifies is returned.
    for (int Door = 0; Door < GridCells; ++Door) {
        if (!Holds(Door, GameTile::Floor) || Door == CellIndex(HeroColumn, HeroRow))
            continue;
        // The wall goes on a copy, so the grid passed in is never changed.
        LevelGrid Shut = Grid;
        Shut[Door] = GameTile::Wall;
        std::vector<bool> Reached = HeroArea(Shut, HeroColumn, HeroRow);
        bool Behind = true;
        for (int Cell = 0; Cell < GridCells; ++Cell) {
            bool Target = Holds(Cell, GameTile::Target) || Holds(Cell, GameTile::Goal);
            bool Box = Holds(Cell, GameTile::Box) || Holds(Cell, GameTile::Goal);
            // Behind stays true only if no target is reachable and every box is. For example, one
            // target beyond the door and one box on the hero's side keep it true; a second box
            // beyond the door makes it false.
            Behind = Behind && !(Target && Reached[Cell]) && !(Box && !Reached[Cell]);
        }
        // Indexes run column by column: with 13 rows, cell 30 is column 2, row 4.
        int Column = Door / GridRows, Row = Door % GridRows;
        // Walls are read from the unchanged Grid, so the door's own cell plays no part here.
        auto WallAt = [&](int X, int Y) { return GameCellAt(Grid, X, Y) == GameTile::Wall; };
        if (Behind && ((WallAt(Column - 1, Row) && WallAt(Column + 1, Row)) ||
                       (WallAt(Column, Row - 1) && WallAt(Column, Row + 1))))
            return Door;
    }
    return -1;
}

// With a goal room every target lies behind one door, every box starts outside, and the
// pulls' solution plays: on the whole board, and in a room so small that some carvings leave
// the main room no floor.
TEST(GeneratorTest, GoalRoomLevelsHaveTheirTargetsBehindOneDoor)
{
    // Rounds is passed to Options.Stages.
    struct Case {
        uint64_t Seed;
        int Width, Height, MinBoxes, MaxBoxes, Rounds;
    };
    // A large case (seed 3, 18 by 11, 8 to 9 boxes, 12 stages) and a small one (seed 1, 10 by 8, 3
    // to 4 boxes, 6 stages).
    for (const Case& Each : {Case{3, 18, 11, 8, 9, 12}, Case{1, 10, 8, 3, 4, 6}}) {
        GeneratorOptions Options = SmallOptions(Each.Seed);
        Options.GoalRoom = true;
        Options.Width = Each.Width;
        Options.Height = Each.Height;
        Options.MinBoxes = Each.MinBoxes;
        Options.MaxBoxes = Each.MaxBoxes;
        Options.Stages = Each.Rounds;
        // No more than a glance from the solver: the pulls' solution is the one to play.
        Options.SolveStates = 1000;
        Random Rng{Options.Seed};
        std::vector<std::string> Made;
        int64_t Candidates = 0;
        for (int Number = 0; Number < 2; ++Number) {
            GeneratedLevel Level;
            ASSERT_TRUE(GenerateLevel(Options, Rng, Made, Candidates, Level));
            SCOPED_TRACE(LevelFileText(Level.Grid, Level.HeroColumn, Level.HeroRow));
            EXPECT_GE(DoorToTargets(Level.Grid, Level.HeroColumn, Level.HeroRow), 0);
            EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, Level.Solution));
            // Only Box tiles are counted, so a box standing on a target (Goal) would not add to
            // this count.
            int Boxes = static_cast<int>(std::count(Level.Grid.begin(), Level.Grid.end(), GameTile::Box));
            EXPECT_GE(Boxes, Options.MinBoxes);
            EXPECT_LE(Boxes, Options.MaxBoxes);
        }
    }
}

// The benchmark's goal-room levels, read as the game reads them, each with its targets behind
// one door and its stored solution playing by the game's move rule.
TEST(GeneratorTest, BenchmarkGoalRoomsPlayTheirStoredSolutions)
{
    // The macro holds the source tree's path, and the index and table paths are built from it.
    const std::string Source = KARTONIK_SOURCE_DIR;
    std::vector<PackRow> Rows;
    ASSERT_TRUE(ReadPackTable(Source + "/bench/levels/goalrooms-solutions.txt", Rows));
    std::vector<IndexEntry> Entries;
    std::vector<Finding> Findings;
    std::string Failure;
    ASSERT_TRUE(ReadLevelIndex(Source + "/bench/levels/goalrooms.txt", Entries, Findings, Failure))
        << Failure;
    // Table rows and index entries are paired by position, and each pair must name the same path.
    ASSERT_EQ(Rows.size(), Entries.size());
    for (size_t Level = 0; Level < Rows.size(); ++Level) {
        const PackRow& Row = Rows[Level];
        SCOPED_TRACE(Row.Path);
        EXPECT_EQ(Row.Path, Entries[Level].Path);
        // LoadLevel writes over whatever board was there before, so the state is reset first.
        ResetGameState();
        LoadLevel(Source + "/" + Row.Path);
        EXPECT_GE(DoorToTargets(Board, HeroColumn, HeroRow), 0);
        EXPECT_TRUE(SolutionSolves(Board, HeroColumn, HeroRow, Row.Solution));
        // Any Fewest value other than "no" counts as claiming the fewest pushes.
        LevelFigures Figures = FiguresOf(Board, HeroColumn, HeroRow, Row.Solution, Row.States,
                                         Row.Fewest != "no");
        EXPECT_EQ(Row.Boxes, Figures.Boxes);
        EXPECT_EQ(Row.Pushes, Figures.Pushes);
    }
}

TEST(GeneratorTest, PulledLevelsWithManyRoundsStillPlay)
{
    Random Rng{5};
    int Made = 0;
    // Up to 20 tries for two levels; a failed pull uses up a try and nothing more.
    for (int Try = 0; Try < 20 && Made < 2; ++Try) {
        PulledLevel Level;
        if (!PullLevel(CarveRoom(Rng, 16, 10), Rng, 8, 3000, 4, Level))
            continue;
        ++Made;
        // Levels pulled this way never claim the fewest pushes.
        EXPECT_FALSE(Level.FewestPushes);
        EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, Level.Solution));
        // TrimDeadFloor changes the level in place, and the untouched solution must play both
        // before and after.
        TrimDeadFloor(Level);
        EXPECT_TRUE(SolutionSolves(Level.Grid, Level.HeroColumn, Level.HeroRow, Level.Solution));
    }
    EXPECT_EQ(Made, 2);
}

// Draws the letter rows with their top-left at (Left, Top) on an all-wall grid. w, b, t and g are
// read as tiles, and every other letter, 'h' and space included, becomes Floor. 'h' also sets the
// hero; without one, the hero arguments are left as they were.
LevelGrid GridOf(const std::vector<std::string>& Rows, int Left, int Top, int32_t& HeroColumn,
                 int32_t& HeroRow)
{
    LevelGrid Grid;
    Grid.fill(GameTile::Wall);
    for (int Y = 0; Y < static_cast<int>(Rows.size()); ++Y)
        for (int X = 0; X < static_cast<int>(Rows[Y].size()); ++X) {
            char Letter = Rows[Y][X];
            int32_t& Cell = Grid[CellIndex(Left + X, Top + Y)];
            Cell = Letter == 'w' ? GameTile::Wall
                   : Letter == 'b' ? GameTile::Box
                   : Letter == 't' ? GameTile::Target
                   : Letter == 'g' ? GameTile::Goal
                                   : GameTile::Floor;
            if (Letter == 'h') {
                HeroColumn = Left + X;
                HeroRow = Top + Y;
            }
        }
    return Grid;
}

TEST(GeneratorTest, MirrorsAndTurnsShareOneForm)
{
    const std::vector<std::string> Level = {"wwwwww", "wh   w", "w bw w", "w  tbw", "wt   w",
                                            "wwwwww"};
    // The same level turned a quarter clockwise, and mirrored left to right.
    const std::vector<std::string> Turned = {"wwwwww", "wt   w", "w  bhw", "w tw w", "w b  w",
                                             "wwwwww"};
    const std::vector<std::string> Mirrored = {"wwwwww", "w   hw", "w wb w", "wbt  w",
                                               "w   tw", "wwwwww"};
    const std::vector<std::string> Other = {"wwwwww", "wh   w", "w bw w", "w t bw", "wt   w",
                                            "wwwwww"};
    auto FormOf = [](const std::vector<std::string>& Rows, int Left, int Top) {
        int32_t Column = 0, Row = 0;
        LevelGrid Grid = GridOf(Rows, Left, Top, Column, Row);
        return CanonicalForm(Grid, Column, Row);
    };
    // Each version is drawn at a different offset ((1,1), (7,4), (3,2)), so the form must also
    // ignore where a level lies on the board.
    std::string Form = FormOf(Level, 1, 1);
    EXPECT_FALSE(Form.empty());
    EXPECT_EQ(FormOf(Turned, 7, 4), Form);
    EXPECT_EQ(FormOf(Mirrored, 3, 2), Form);
    // Other differs from Level only in row 3, where a box and a target are moved: no turn or
    // mirror of Level.
    EXPECT_NE(FormOf(Other, 1, 1), Form);
}

TEST(StatsTest, FiguresOfAKnownSolution)
{
    // Two boxes, each pushed twice in a row, then the first again: three changes of box.
    const std::vector<std::string> Rows = {"wwwwwwww", "w      w", "w hb  tw", "w  b   w",
                                           "w  t   w", "wwwwwwww"};
    int32_t Column = 0, Row = 0;
    LevelGrid Grid = GridOf(Rows, 2, 2, Column, Row);
    // Traced: the first box is three columns left of its target and the second box is one row
    // above its own, so the bound is 3 + 1.
    EXPECT_EQ(PushLowerBound(Grid, Column, Row), 3 + 1);
    // Upper-case letters are the pushes: R, R, D and R make 4 pushes out of 7 moves. The pushes
    // move the first box twice, then the second, then the first again.
    const std::string Solution = "RRlDurR";
    LevelFigures Figures = FiguresOf(Grid, Column, Row, Solution, 99, true);
    EXPECT_EQ(Figures.Pushes, 4);
    EXPECT_EQ(Figures.Moves, 7);
    EXPECT_EQ(Figures.BoxChanges, 3);
    EXPECT_EQ(Figures.Boxes, 2);
    EXPECT_EQ(Figures.Score, DifficultyScore(4, 3, 99));
    EXPECT_EQ(DifficultyScore(4, 3, 99), 10 + 3 + 2);
    EXPECT_EQ(DifficultyScore(100, 40, 999999), 30 + 40 + 50);
    // The figures joined into one text line, in a fixed order.
    EXPECT_EQ(FiguresText(Figures), "pushes 4, moves 7, box changes 3, states 99, score 15");
}

} // namespace
