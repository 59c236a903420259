/*
 * Tests how the game reads level files and the level index into its global state: Board, the hero
 * position, LevelList, LevelCount and the position and end flags. A level file is laid over the
 * existing board, not onto a cleared one. Tests therefore call ResetGameState between loads when
 * they need a clean start, and skip it when they test the overlay. Failures go to stderr as single
 * messages in a fixed form, with the path passed through ShownPath. StartGame and NextLevel then
 * walk the loaded list.
 */
#include "Board.h"
#include "GameFrame.h"
#include "GameTestSupport.h"
#include "Levels.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <tuple>

namespace {

// A full 20 by 13 level whose hero 'h' stands at column 13, row 2.
const char* const SampleRows[13] = {
    "wwwwwwwwwwwwwwwwwwww",
    "w     t            w",
    "w  b     g   h     w",
    "w                  w",
    "w     wwww         w",
    "w                  w",
    "w                  w",
    "w         b  t     w",
    "w                  w",
    "w                  w",
    "w                  w",
    "w                  w",
    "wwwwwwwwwwwwwwwwwwww",
};

class LevelsTest : public ::testing::Test {
protected:
    // Each test starts from reset global state and its own ScopedWorkFolder, so the relative file
    // names it writes cannot meet another test's.
    void SetUp() override { ResetGameState(); }
    ScopedWorkFolder Folder;
};

TEST_F(LevelsTest, CrLfFileGivesTheSameBoardAsLf)
{
    WriteFile("lf.txt", LevelText(SampleRows));
    WriteFile("crlf.txt", LevelText(SampleRows, "\r\n"));
    LoadLevel("lf.txt");
    std::vector<std::string> FromLf = BoardRows();
    ResetGameState();
    LoadLevel("crlf.txt");
    EXPECT_EQ(BoardRows(), FromLf);
    // BoardRows draws the hero as 'h', so row 2 reads exactly as in the file.
    EXPECT_EQ(FromLf[2], "w  b     g   h     w");
    EXPECT_EQ(HeroColumn, 13);
    EXPECT_EQ(HeroRow, 2);
}

TEST_F(LevelsTest, ShortAndLongLines)
{
    // Row 0 is longer than 20: the rest is ignored. Row 1 is short: its line end and zero byte
    // read as Floor, and row 0 shows through after them. The empty row 2 shows row 1's "t".
    // In a file whose first line is short, positions no line reached are zero: Floor.
    for (const std::string& End : {std::string("\n"), std::string("\r\n")}) {
        ResetGameState();
        WriteFile("short.txt", "wwwwwwwwwwwwwwwwwwwwbbbb" + End + "wbt" + End + End);
        LoadLevel("short.txt");
        std::vector<std::string> Rows = BoardRows(4);
        EXPECT_EQ(Rows[0], "wwwwwwwwwwwwwwwwwwww");
        EXPECT_EQ(Rows[1], "wbt  wwwwwwwwwwwwwww");
        EXPECT_EQ(Rows[2], "  t  wwwwwwwwwwwwwww");
        // Row 3 was never written by the file and still holds the walls left by ResetGameState.
        EXPECT_EQ(Rows[3], "wwwwwwwwwwwwwwwwwwww") << "rows past the file keep their cells";

        ResetGameState();
        WriteFile("first-short.txt", "wb" + End);
        LoadLevel("first-short.txt");
        EXPECT_EQ(BoardRows(1)[0], "wb                  ");
    }
}

TEST_F(LevelsTest, UnknownBytesReadAsFloor)
{
    // Built with an explicit length so the NUL byte stays. The ten bytes after the first 'w' all
    // read as Floor, which puts 'b' at column 11.
    std::string Line = std::string("wWBTGH.1\t\0#", 11) + "bwwwwwwww\n";
    WriteFile("odd.txt", Line);
    LoadLevel("odd.txt");
    EXPECT_EQ(BoardRows(1)[0], "w          bwwwwwwww");
    EXPECT_EQ(HeroColumn, 0) << "an upper-case H is no hero";
}

TEST_F(LevelsTest, HeroFromTheLastHInReadingOrder)
{
    // Three h's, at (1,0), (4,0) and (2,1): the last one read, (2,1), is the hero, and every 'h'
    // cell is stored as Floor.
    WriteFile("two.txt", "wh  h   w\nw h  w\n");
    LoadLevel("two.txt");
    EXPECT_EQ(HeroColumn, 2);
    EXPECT_EQ(HeroRow, 1);
    EXPECT_EQ(Board[CellIndex(1, 0)], GameTile::Floor);
    EXPECT_EQ(Board[CellIndex(4, 0)], GameTile::Floor);

    WriteFile("none.txt", "wwwwwwwwwwwwwwwwwwww\n");
    LoadLevel("none.txt");
    EXPECT_EQ(HeroColumn, 2) << "a file without a hero leaves the hero where it was";
    EXPECT_EQ(HeroRow, 1);
}

TEST_F(LevelsTest, FiveLinesOverAPreviousLevelChangeRowsZeroToFour)
{
    WriteFile("full.txt", LevelText(SampleRows));
    LoadLevel("full.txt");
    std::vector<std::string> Before = BoardRows();
    // Inserts 20 t's before five line ends: row 0 holds the t's and rows 1 to 4 are empty lines,
    // so their first cell is a line end and reads as Floor.
    WriteFile("five.txt", std::string(5, '\n').replace(0, 0, "tttttttttttttttttttt"));
    LoadLevel("five.txt");
    std::vector<std::string> After = BoardRows();
    EXPECT_EQ(After[0], "tttttttttttttttttttt");
    for (int Row = 1; Row < 5; ++Row)
        EXPECT_EQ(After[Row].substr(0, 1), " ") << Row;
    for (int Row = 5; Row < GridRows; ++Row)
        EXPECT_EQ(After[Row], Before[Row]) << Row;
}

TEST_F(LevelsTest, LinesAfterTheThirteenthAreIgnored)
{
    // Five rows of t's after the thirteen sample rows must leave the board exactly as the sample
    // alone.
    std::string Text = LevelText(SampleRows);
    for (int Extra = 0; Extra < 5; ++Extra)
        Text += "tttttttttttttttttttt\n";
    WriteFile("long.txt", Text);
    LoadLevel("long.txt");
    std::vector<std::string> Expected(SampleRows, SampleRows + 13);
    Expected[2][13] = 'h';
    EXPECT_EQ(BoardRows(), Expected);
}

TEST_F(LevelsTest, UnreadableLevelFilesAreReportedOnceAndChangeNothing)
{
    WriteFile("full.txt", LevelText(SampleRows));
    LoadLevel("full.txt");
    std::vector<std::string> Before = BoardRows();
    std::filesystem::create_directory("folder");
    MakeFifo("fifo");
    // An empty index line names no file; it is reported like any other, also right after a
    // level loaded well.
    const std::pair<std::string, std::string> Cases[] = {
        {"", "No such file or directory"},
        {"gone.txt", "No such file or directory"},
        {"folder", "Is a directory"},
        {"fifo", "Is a FIFO, not a regular file"},
    };
    for (const auto& [Path, Reason] : Cases) {
        ::testing::internal::CaptureStderr();
        // The same path is loaded twice, yet only one message is expected, so the second failure
        // writes nothing.
        LoadLevel(Path);
        LoadLevel(Path);
        std::string Errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(BoardRows(), Before) << Path;
        EXPECT_EQ(Errors, "kartonik: cannot open level file \"" + Path + "\": " + Reason + "\n");
    }
}

// An index line once reached the terminal byte for byte, and a 9,999-character one as a
// 10 KB message.
TEST_F(LevelsTest, MessagesShowHostilePathsEscapedAndShort)
{
    // After cutting, the message shows "lvl/" (4 characters), the escape as one, "[2J" (3) and 92
    // x's, which makes the first 100 characters. Then come "..." and the last 50 x's.
    std::string Path = "lvl/\x1b[2J" + std::string(9990, 'x');
    ::testing::internal::CaptureStderr();
    LoadLevel(Path);
    std::string Errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Errors, "kartonik: cannot open level file \"lvl/\\x1B[2J" + std::string(92, 'x') +
                          "..." + std::string(50, 'x') + "\": File name too long\n");
}

TEST_F(LevelsTest, IndexLinesLoseTheirLastCharacter)
{
    // Line ends read as LF even after CR, and the last character of each line is dropped. A line
    // ending in "\n" loses only the "\n", while the final line, which has none, loses its 't'.
    // That gives 3 + 10 + 1 = 14 entries, the empty line among them.
    std::string Index = "lvl/a.txt\r\n\nlvl/b.txt\n";
    for (int Line = 0; Line < 10; ++Line)
        Index += "lvl/more" + std::to_string(Line) + ".txt\n";
    Index += "lvl/c.txt";  // no line break: its last character goes
    WriteFile(LevelIndexPath, Index);
    LoadLevelIndex();
    ASSERT_EQ(LevelCount, 14);
    ASSERT_EQ(LevelList.size(), 14u);
    EXPECT_EQ(LevelList[0], "lvl/a.txt");
    EXPECT_EQ(LevelList[1], "");
    EXPECT_EQ(LevelList[2], "lvl/b.txt");
    EXPECT_EQ(LevelList[12], "lvl/more9.txt");
    EXPECT_EQ(LevelList[13], "lvl/c.tx");
    EXPECT_FALSE(LevelIndexFailed);
}

TEST_F(LevelsTest, UnreadableIndexIsAFailureAndEmptyIndexIsNot)
{
    // A missing index also says where the game must run.
    const std::string WrongFolder = "kartonik: run the game in a folder that holds its gfx/ and "
                                    "lvl/ (build/run/ in a build); the installed kartonik command "
                                    "does that for you\n";
    // Only the missing index carries the hint about the folder; a directory or a FIFO in its place
    // prints the reason alone.
    const std::tuple<std::function<void()>, std::string, std::string> Cases[] = {
        {[] {}, "No such file or directory", WrongFolder},
        {[] { std::filesystem::create_directories(LevelIndexPath); }, "Is a directory", ""},
        {[] { MakeFifo(LevelIndexPath); }, "Is a FIFO, not a regular file", ""},
    };
    std::filesystem::create_directory("lvl");
    for (const auto& [Make, Reason, Hint] : Cases) {
        ResetGameState();
        // The previous case's directory or FIFO is removed before the next one is made.
        std::filesystem::remove(LevelIndexPath);
        Make();
        ::testing::internal::CaptureStderr();
        StartGame();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "kartonik: cannot open level index \"lvl/levelindex.txt\": " + Reason + "\n" +
                      Hint);
        EXPECT_TRUE(LevelIndexFailed) << Reason;
        EXPECT_TRUE(GameEnded) << Reason;
    }

    // An empty index is no failure, but with nothing to play the game ends at once, and its
    // position stays 0.
    ResetGameState();
    std::filesystem::remove(LevelIndexPath);
    WriteFile(LevelIndexPath, "");
    StartGame();
    EXPECT_FALSE(LevelIndexFailed);
    EXPECT_TRUE(GameEnded);
    EXPECT_EQ(LevelPosition, 0);
}

TEST_F(LevelsTest, IndexIsReadNoFurtherThanItsLineLimit)
{
    // One 9998-character line, then MaxIndexLines + 4 more, so five more lines than the limit.
    std::string Index = std::string(9998, 'x') + "\n";
    for (int Line = 1; Line < MaxIndexLines + 5; ++Line)
        Index += "lvl/a.txt\n";
    WriteFile(LevelIndexPath, Index);
    ::testing::internal::CaptureStderr();
    LoadLevelIndex();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kartonik: level index \"lvl/levelindex.txt\" has more than 10000 lines; the game "
              "plays the first 10000\n");
    EXPECT_EQ(LevelCount, MaxIndexLines);
    EXPECT_EQ(LevelList.size(), static_cast<size_t>(MaxIndexLines));
    EXPECT_FALSE(LevelIndexFailed);
    // A path too long to name a file is kept no longer than any file name can be.
    EXPECT_EQ(LevelList[0], std::string(PATH_MAX, 'x'));
}

TEST_F(LevelsTest, NextLevelWalksTheListAndEndsAfterTheLast)
{
    // One-line levels with the hero at column 2 and at column 4.
    WriteFile("lvl/one.txt", "w h t b w\n");
    WriteFile("lvl/two.txt", "wt  hb  w\n");
    WriteFile(LevelIndexPath, "lvl/one.txt\nlvl/two.txt\n");
    StartGame();
    // Positions count from 1 once the first level is loaded.
    EXPECT_EQ(LevelPosition, 1);
    EXPECT_EQ(HeroColumn, 2);
    SolvedDelay = 7;
    NextLevel();
    EXPECT_EQ(LevelPosition, 2);
    // Moving to the next level clears SolvedDelay.
    EXPECT_EQ(SolvedDelay, 0);
    EXPECT_EQ(HeroColumn, 4);
    SolvedDelay = 7;
    NextLevel();
    EXPECT_TRUE(GameEnded);
    EXPECT_EQ(SolvedDelay, 7) << "the end changes nothing else";
    EXPECT_EQ(LevelPosition, 2);
}

} // namespace
