/*
 * Checks the shipped level pack against its table of figures. The fixture moves into the source
 * tree, reads the table and the level index, and requires one row per index entry in the same
 * order. The tests then load each level and check its readability, its stored solution and
 * figures, the push counts of the last ten levels, and that no two levels share a canonical form.
 */
#include "GameState.h"
#include "Generator.h"
#include "LevelChecks.h"
#include "Levels.h"
#include "PackFigures.h"
#include "Stats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// Levels whose fewest pushes the solver found within this many states are solved again.
constexpr int64_t ResolveLimit = 100000;
// The last ten levels of the pack must each need at least 100 pushes.
constexpr int LongLevels = 10;
constexpr int LongPushes = 100;

class PackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table's and the index's relative paths resolve from the source tree.
        std::filesystem::current_path(KARTONIK_SOURCE_DIR);
        ASSERT_TRUE(ReadPackTable(PackTablePath, Rows));
        std::vector<Finding> Findings;
        std::string Failure;
        ASSERT_TRUE(ReadLevelIndex(LevelIndexPath, Entries, Findings, Failure)) << Failure;
        ASSERT_TRUE(Findings.empty());
        ASSERT_EQ(Rows.size(), Entries.size()) << "the table has a row for each level";
        for (size_t Level = 0; Level < Rows.size(); ++Level)
            ASSERT_EQ(Rows[Level].Path, Entries[Level].Path) << "the table keeps the index's order";
    }
    std::vector<PackRow> Rows;
    std::vector<IndexEntry> Entries;
};

// Every level reads cleanly (a note on a spare box aside), and its stored solution plays by the game's move rule with the
// figures the table gives; where the solver proved the pushes fewest cheaply, it does again.
TEST_F(PackTest, EveryLevelIsProvenWithTheFiguresOfItsTable)
{
    for (const PackRow& Row : Rows) {
        SCOPED_TRACE(Row.Path);
        // The raw file feeds the format checks and LoadLevel feeds the board. ResetGameState comes
        // first so no earlier level's cells show through.
        RawLevel Raw;
        std::string Failure;
        ASSERT_TRUE(ReadRawLevel(Row.Path, Raw, Failure)) << Failure;
        ResetGameState();
        LoadLevel(Row.Path);
        LevelGrid Grid = Board;
        int32_t StartColumn = HeroColumn, StartRow = HeroRow;
        std::vector<Finding> Findings = FormatFindings(Raw);
        std::vector<Finding> Playability = PlayabilityFindings(Raw, Grid, StartColumn, StartRow);
        Findings.insert(Findings.end(), Playability.begin(), Playability.end());
        // Notes are allowed; a finding of any other severity fails the test.
        for (const Finding& Found : Findings)
            if (Found.Level != Severity::Note)
                ADD_FAILURE() << FindingLine(Row.Path, Found);

        EXPECT_TRUE(SolutionSolves(Grid, StartColumn, StartRow, Row.Solution));
        LevelFigures Figures = FiguresOf(Grid, StartColumn, StartRow, Row.Solution, Row.States,
                                         Row.Fewest != "no");
        int Width = 0, Height = 0;
        RoomSize(Grid, StartColumn, StartRow, Width, Height);
        EXPECT_EQ(Row.Room, std::to_string(Width) + "x" + std::to_string(Height));
        EXPECT_EQ(Row.Boxes, Figures.Boxes);
        EXPECT_EQ(Row.Pushes, Figures.Pushes);
        EXPECT_EQ(Row.Moves, Figures.Moves);
        EXPECT_EQ(Row.BoxChanges, Figures.BoxChanges);
        EXPECT_EQ(Row.Score, Figures.Score);
        EXPECT_GE(Row.Pushes, Figures.PushLowerBound);
        // "bound" means the stored pushes equal the lower bound, which alone proves them fewest.
        if (Row.Fewest == "bound") {
            EXPECT_EQ(Row.Pushes, Figures.PushLowerBound);
        }
        // Only levels the solver proved within ResolveLimit states are solved again, and the fresh
        // solve must prove the same count.
        if (Row.Fewest == "solver" && Row.States <= ResolveLimit) {
            SolveResult Solved = SolveLevel(Grid, StartColumn, StartRow);
            ASSERT_EQ(Solved.Outcome, SolveOutcome::Solved);
            EXPECT_TRUE(Solved.Proven);
            EXPECT_EQ(Solved.Pushes, Row.Pushes);
        }
    }
}

// The closing levels need their hundred pushes: proven fewest, or more than any solution
// could do without.
TEST_F(PackTest, TheLastLevelsNeedAHundredPushes)
{
    ASSERT_GE(Rows.size(), static_cast<size_t>(LongLevels));
    for (size_t Level = Rows.size() - LongLevels; Level < Rows.size(); ++Level) {
        const PackRow& Row = Rows[Level];
        ResetGameState();
        LoadLevel(Row.Path);
        // With "no", the stored pushes may be more than needed, so the lower bound, which every
        // solution must reach, is checked instead.
        int Needed = Row.Fewest == "no" ? PushLowerBound(Board, HeroColumn, HeroRow) : Row.Pushes;
        EXPECT_GE(Needed, LongPushes) << Row.Path;
    }
}

TEST_F(PackTest, NoLevelIsAMirrorImageOrTurnOfAnother)
{
    std::map<std::string, std::string> Seen;
    for (const PackRow& Row : Rows) {
        ResetGameState();
        LoadLevel(Row.Path);
        // emplace keeps the first path for each form, so on a repeat At names the earlier level.
        auto [At, New] = Seen.emplace(CanonicalForm(Board, HeroColumn, HeroRow), Row.Path);
        EXPECT_TRUE(New) << Row.Path << " is " << At->second << " turned or mirrored";
    }
}

} // namespace
