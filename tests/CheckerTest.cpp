/*
 * Tests the level checker end to end. Each case writes a level to level.txt, runs CheckLevelFile
 * and compares the outcome, pushes and report lines with figures worked out by hand. A table of
 * known levels drives one parameterised test. Separate tests pin the exact report wording, the
 * state limit, format warnings for malformed lines, how the index is read, and the caps on how
 * many lines of a level or index are read.
 */
#include "LevelChecks.h"
#include "Levels.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A small closed level drawn in a few rows, placed at the top-left of a board of wall.
std::string Level(const std::vector<std::string>& Rows)
{
    // Pads or cuts every row to 20 characters with wall and always writes 13 lines, so rows not
    // given are all wall; {"whbt"} gives "whbt" plus sixteen 'w', then twelve lines of twenty 'w'.
    std::string Text;
    for (int Row = 0; Row < 13; ++Row) {
        std::string Line = Row < static_cast<int>(Rows.size()) ? Rows[Row] : "";
        Line.resize(20, 'w');
        Text += Line + "\n";
    }
    return Text;
}

std::vector<std::string> Report(const std::string& Content, int64_t StateLimit = DefaultStateLimit)
{
    // Always writes level.txt, the name the expected report lines carry, so it relies on the
    // calling test's work folder.
    WriteFile("level.txt", Content);
    return ReportLines("level.txt", CheckLevelFile("level.txt", StateLimit), false);
}

std::string Joined(const std::vector<std::string>& Lines)
{
    std::string Text;
    for (const std::string& Line : Lines)
        Text += Line + "\n";
    return Text;
}

struct KnownLevel {
    const char* Name;
    std::vector<std::string> Rows;
    SolveOutcome Outcome;
    int Pushes;
    std::vector<std::string> Expected;  // lines the report must hold, besides the verdict
    // Handed to CheckLevelFile; solved cases also check that States stays within it.
    int64_t StateLimit = DefaultStateLimit;
    // The pushes are proven fewest.
    bool Proven = true;
};

// Every Expected line must appear somewhere in the report, in any order, but only the first one
// decides whether errors are expected.
const KnownLevel KnownLevels[] = {
    {"OnePush", {"wwwwww", "whbt w", "wwwwww"}, SolveOutcome::Solved, 1, {}},
    {"LongPush", {"wwwwwwwww", "w hb   tw", "wwwwwwwww"}, SolveOutcome::Solved, 4, {}},
    // The box must go round: down the left column, then along the bottom row.
    {"RoundTheCorner",
     {"wwwwww", "w    w", "w hb w", "w    w", "w  t w", "wwwwww"}, SolveOutcome::Solved, 2, {}},
    {"PushedFromBehind", {"wwwwwwww", "wht  b w", "w      w", "wwwwwwww"},
     SolveOutcome::Solved, 3, {}},
    {"BoxInACorner", {"wwwww", "wb  w", "w h w", "w t w", "wwwww"}, SolveOutcome::Unsolvable,
     0, {"level.txt: error: unsolvable: the box at column 1, row 1 can never move and stands on "
         "no target"}},
    {"TwoBoxesJammedOnAWall",
     {"wwwwwww", "w bb  w", "w  h  w", "w tt  w", "wwwwwww"}, SolveOutcome::Unsolvable, 0,
     {"level.txt: error: unsolvable: the boxes at column 2, row 1; column 3, row 1 can never "
      "move and stand on no target"}},
    // A spare box may stay jammed.
    {"JammedSpareBox",
     {"wwwwwww", "w bb  w", "w  h  w", "w  t  w", "wwwwwww"}, SolveOutcome::Unsolvable, 0,
     {"level.txt: error: unsolvable: the boxes at column 2, row 1; column 3, row 1 can never "
      "move and stand on no target"}},
    {"TargetWalledOff",
     {"wwwwwwwww", "w hbt wtw", "w  b   ww", "wwwwwwwww"}, SolveOutcome::Unsolvable, 0,
     {"level.txt: error: unsolvable: the hero can never reach the target at column 7, row 1"}},
    // The pocket turns: a box in its corner cannot be pushed on round it.
    {"TargetInABentPocket",
     {"wwwwwwww", "w      w", "w hb b w", "w    t w", "wwww www", "wwww tww", "wwwwwwww"},
     SolveOutcome::Unsolvable, 0,
     {"level.txt: error: unsolvable: no box can be pushed onto the target at column 5, row 5"}},
    // The boxes on the top wall can only slide along it.
    {"TwoTargetsForOneBox",
     {"wwwwwwwww", "w b  tb w", "w       w", "w  t t  w", "w  hb   w", "w       w", "wwwwwwwww"},
     SolveOutcome::Unsolvable, 0,
     {"level.txt: error: unsolvable: only 1 box can be pushed onto the 2 targets at column 3, "
      "row 3; column 5, row 3"}},
    {"SpareBoxMayStayOnFloor",
     {"wwwwww", "wb   w", "w hbtw", "wwwwww"}, SolveOutcome::Solved, 1,
     {"level.txt: note: 2 boxes for 1 target; the spare ones may stay on floor"}},
    {"NoHero", {"wwwwww", "w bt w", "wwwwww"}, SolveOutcome::Unsolvable, 0,
     {"level.txt: error: no hero ('h'); the game leaves the hero where it was, at column 0, "
      "row 0 when the game starts"}},
    {"TwoHeroes", {"wwwwww", "whtbhw", "wwwwww"}, SolveOutcome::Solved, 1,
     {"level.txt:2: error: 2 heroes; the game takes the last one, at column 4, row 1"}},
    {"GapInTheRing", {"wwwwwwwwwwwwwwwwwwww", "whbt                ", "wwwwwwwwwwwwwwwwwwww"},
     SolveOutcome::Solved, 1,
     {"level.txt:2: error: the hero can reach the board's edge at column 19, row 1; close the "
      "level with a ring of wall"}},
    {"FewerBoxesThanTargets", {"wwwwww", "whbttw", "wwwwww"}, SolveOutcome::Unsolvable, 0,
     {"level.txt: error: fewer boxes (1) than targets (2)",
      "level.txt: error: unsolvable: fewer boxes than targets"}},
    {"NoTarget", {"wwwwww", "whb  w", "wwwwww"}, SolveOutcome::Solved, 0,
     {"level.txt: error: no target to fill; the game counts the level solved at once"}},
    // A room of four boxes needs few states, led by the bound.
    {"OpenRoomFourBoxes",
     {"wwwwwwwwwwwwwwwwwwww", "w                  w", "w                  w",
      "w            b tt  w", "w    b         tt  w", "w                  w",
      "w        h         w", "w           b      w", "w      b           w",
      "w                  w", "w                  w", "w                  w",
      "wwwwwwwwwwwwwwwwwwww"},
     SolveOutcome::Solved, 33, {}, 2000},
    // Too few states to show the fewest pushes: a solution, longer or not.
    {"OnlyASolutionFitsTheBudget",
     {"wwwwwwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwwwwwww",
      "wwwwwt  tw     wwwww", "wwwww    w b b wwwww", "wwwwww  wwwwb  wwwww",
      "wwwww   b      wwwww", "wwwwwthtww bwwwwwwww", "wwwww  tww  wwwwwwww"},
     SolveOutcome::Solved, 69, {}, 20000, false},
};

class KnownLevelTest : public ::testing::TestWithParam<KnownLevel> {
protected:
    // Each case holds a fresh ScopedWorkFolder for its whole run before level.txt is written.
    ScopedWorkFolder Folder;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const KnownLevel& Known, std::ostream* Out) { *Out << Known.Name; }

TEST_P(KnownLevelTest, ChecksAsWorkedOutByHand)
{
    const KnownLevel& Known = GetParam();
    WriteFile("level.txt", Level(Known.Rows));
    LevelCheck Check = CheckLevelFile("level.txt", Known.StateLimit);
    // Without a readable file no later field means anything, so the case stops here.
    ASSERT_TRUE(Check.Readable);
    EXPECT_EQ(Check.Solve.Outcome, Known.Outcome);
    std::vector<std::string> Lines = ReportLines("level.txt", Check, true);
    // A missing line is shown with the whole report to compare against.
    for (const std::string& Line : Known.Expected)
        EXPECT_NE(std::find(Lines.begin(), Lines.end(), Line), Lines.end())
            << "missing: " << Line << "\nin:\n" << Joined(Lines);
    // Errors are expected only when the first Expected line is an error: NoTarget is solved yet
    // must report errors, while SpareBoxMayStayOnFloor's note must not.
    bool Errors = !Known.Expected.empty() && Known.Expected[0].find(": error: ") != std::string::npos;
    // Any outcome other than Solved counts as an error, even with Expected empty.
    EXPECT_EQ(HasErrors(Check), Errors || Known.Outcome != SolveOutcome::Solved) << Joined(Lines);
    if (Known.Outcome == SolveOutcome::Solved) {
        // An unproven run only guarantees a solution, so its pushes may exceed the listed figure
        // but never fall below it; OnlyASolutionFitsTheBudget lists 69.
        if (Known.Proven)
            EXPECT_EQ(Check.Solve.Pushes, Known.Pushes) << Check.Solve.Solution;
        else
            EXPECT_GE(Check.Solve.Pushes, Known.Pushes) << Check.Solve.Solution;
        EXPECT_EQ(Check.Solve.Proven, Known.Proven);
        EXPECT_FALSE(Check.ReplayFailed);
        // The search may not pass the limit it was given.
        EXPECT_LE(Check.Solve.States, Known.StateLimit);
        // The report must mark the pushes unproven exactly when the solver did not prove them
        // fewest.
        bool SaysNotProven = Joined(Lines).find("(fewest not proven)") != std::string::npos;
        EXPECT_EQ(SaysNotProven, !Known.Proven) << Joined(Lines);
    }
}

// Test names come from Name, so each Name must be unique and hold only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Checker, KnownLevelTest, ::testing::ValuesIn(KnownLevels),
                         [](const ::testing::TestParamInfo<KnownLevel>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST(CheckerTest, SolutionIsPushOptimalAndPlaysByTheGamesRule)
{
    ScopedWorkFolder Folder;
    // RoundTheCorner's level: the fewest pushes are 2, so exactly two capital letters appear, and
    // the report is the verdict and the solution with nothing else.
    WriteFile("level.txt", Level({"wwwwww", "w    w", "w hb w", "w    w", "w  t w", "wwwwww"}));
    LevelCheck Check = CheckLevelFile("level.txt");
    // Each letter of the solution is one move.
    EXPECT_EQ(Check.Solve.Solution.size(), static_cast<size_t>(Check.Solve.Moves));
    EXPECT_EQ(std::count_if(Check.Solve.Solution.begin(), Check.Solve.Solution.end(),
                            [](char C) { return C >= 'A' && C <= 'Z'; }),
              2);
    EXPECT_EQ(Joined(ReportLines("level.txt", Check, true)),
              "level.txt: solvable in 2 pushes, " + std::to_string(Check.Solve.Moves) +
                  " moves (" + std::to_string(Check.Solve.States) + " states)\n" +
                  "level.txt: solution: " + Check.Solve.Solution + "\n");
}

TEST(CheckerTest, StateLimitGivesUndecided)
{
    ScopedWorkFolder Folder;
    // LongPush needs 4 pushes, more than 2 states can reach, so the last line must be the
    // undecided error naming the limit.
    std::vector<std::string> Lines =
        Report(Level({"wwwwwwwww", "w hb   tw", "wwwwwwwww"}), 2);
    EXPECT_EQ(Lines.back(),
              "level.txt: error: undecided after 2 states, the limit of 2; --max-states raises it");
}

TEST(CheckerTest, FormatFindingsNameTheLine)
{
    ScopedWorkFolder Folder;
    // Good is 13 lines of 20 characters and a line end, so each line takes 21 bytes and line n
    // starts at 21 × (n − 1).
    std::string Good = Level({"wwwwww", "whbt w", "wwwwww"});
    EXPECT_EQ(Joined(Report(Good)).find("warning"), std::string::npos);

    std::string CrLf;
    // Turns every LF into CR LF; the same level must still give no warning.
    for (size_t At = 0; At < Good.size(); ++At)
        CrLf += Good[At] == '\n' ? "\r\n" : std::string(1, Good[At]);
    EXPECT_EQ(Joined(Report(CrLf)).find("warning"), std::string::npos) << "CR LF reads as LF";

    std::string Odd = Good;
    Odd.replace(21, 21, "whbt wwwwwww\n");               // line 2 short: the long line 1 shows
    Odd.replace(0, 21, "wwwwwwwwwwwwwwwwwwwwXYZ\n");     // line 1 too long
    // Counted from the end, so the earlier edits do not move it: the byte before the last line end
    // is column 19, this one column 18.
    Odd[Odd.size() - 3] = 'W';                           // line 13, column 18
    // Each expected message is matched whole, line end included.
    std::string Text = Joined(Report(Odd));
    EXPECT_NE(Text.find("level.txt:1: warning: line is 23 characters long; the game ignores all "
                        "after the 20th\n"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find("level.txt:2: warning: line is 12 characters long; columns 12-19 read as "
                        "\"  wwwwww\", left in the game's line buffer by a longer line above\n"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find("level.txt:13: warning: no tile character, read as floor: column 18 'W'\n"),
              std::string::npos)
        << Text;

    // The first 12 lines, 21 × 12 bytes, leave the file one line short.
    Text = Joined(Report(Good.substr(0, 21 * 12)));
    EXPECT_NE(Text.find("level.txt: warning: file has 12 lines, not 13"), std::string::npos) << Text;
    // A 14th line, past the 13 the game reads.
    Text = Joined(Report(Good + "tttt\n"));
    EXPECT_NE(Text.find("level.txt:14: warning: the game reads 13 rows; it ignores this line"),
              std::string::npos)
        << Text;
}

TEST(CheckerTest, IndexIsResolvedAsTheGameDoes)
{
    ScopedWorkFolder Folder;
    // The first line ends in CR LF, the second is empty, the third has no line end.
    WriteFile("index.txt", "lvl/a.txt\r\n\nlvl/b.txt");
    std::vector<IndexEntry> Entries;
    std::vector<Finding> Findings;
    std::string Failure;
    ASSERT_TRUE(ReadLevelIndex("index.txt", Entries, Findings, Failure));
    // The empty line still yields an entry with an empty path, so three entries come back.
    ASSERT_EQ(Entries.size(), 3u);
    EXPECT_EQ(Entries[0].Path, "lvl/a.txt");
    EXPECT_EQ(Entries[1].Path, "");
    EXPECT_EQ(Entries[2].Path, "lvl/b.tx");
    // Only the missing line end gives a finding; the CR and the empty line give none.
    ASSERT_EQ(Findings.size(), 1u);
    EXPECT_EQ(FindingLine("index.txt", Findings[0]),
              "index.txt:3: warning: line has no line end; the game drops its last character "
              "and reads \"lvl/b.tx\"");
}

// A file of endless lines once took memory for every line; the game reads 13 of them.
TEST(CheckerTest, ReadsOneLinePastTheRowsAndNoMore)
{
    ScopedWorkFolder Folder;
    std::string Text;
    // 100000 lines of wall, far past the 13 rows the game reads.
    for (int Line = 0; Line < 100000; ++Line)
        Text += "wwwwwwwwwwwwwwwwwwww\n";
    WriteFile("long.txt", Text);
    RawLevel Raw;
    std::string Failure;
    ASSERT_TRUE(ReadRawLevel("long.txt", Raw, Failure));
    // 13 rows and one more, the line the warning names.
    EXPECT_EQ(Raw.Rows.size(), 14u);
    std::string Report = Joined(ReportLines("long.txt", CheckLevelFile("long.txt"), false));
    EXPECT_NE(Report.find("long.txt:14: warning: the game reads 13 rows; it ignores this line"),
              std::string::npos)
        << Report;

    Text.clear();
    // Three lines past the cap, yet entries stop at MaxIndexLines, and a single finding names only
    // the first line beyond it.
    for (int Line = 0; Line < MaxIndexLines + 3; ++Line)
        Text += "level.txt\n";
    WriteFile("index.txt", Text);
    std::vector<IndexEntry> Entries;
    std::vector<Finding> Findings;
    ASSERT_TRUE(ReadLevelIndex("index.txt", Entries, Findings, Failure));
    EXPECT_EQ(Entries.size(), static_cast<size_t>(MaxIndexLines));
    ASSERT_EQ(Findings.size(), 1u);
    EXPECT_EQ(FindingLine("index.txt", Findings[0]),
              "index.txt:10001: warning: the game reads 10000 lines; it ignores this line and all "
              "after it");
}

} // namespace
