/*
 * Tests reading and writing collection files, where '#' is wall, '@' the player, '$' a box and '.'
 * a target. A table of small files checks titles, run-length rows, line ends, Latin-1 titles,
 * ragged edges, players on targets, turning and the reasons levels are skipped. Further tests
 * check centring, escaped titles, unreadable files and huge run lengths. A round trip writes the
 * shipped levels into one collection file and reads them back, and a last test pins the writer's
 * exact text. LevelRows and the round trip go through the game's shared Board, HeroColumn and
 * HeroRow.
 */
#include "Board.h"
#include "CollectionFile.h"
#include "LineReader.h"
#include "GameTestSupport.h"
#include "Levels.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The board of a taken level in level-file letters (h the hero on floor, H on a target), cut
// to the rows and columns that hold anything but wall, with one ring of wall around them.
std::vector<std::string> LevelRows(const CollectionLevel& Level)
{
    // Writes the level into the game's globals so BoardRows can draw it; any board loaded before
    // is overwritten.
    Board = Level.Grid;
    HeroColumn = Level.HeroColumn;
    HeroRow = Level.HeroRow;
    std::vector<std::string> Rows = BoardRows();
    // Top and Left start past the board, so the first non-wall row sets them; with no non-wall
    // cell the cut loop never runs and the result is empty.
    int Top = GridRows, Bottom = -1;
    size_t Left = GridColumns, Right = 0;
    for (int Row = 0; Row < GridRows; ++Row) {
        size_t First = Rows[Row].find_first_not_of('w');
        if (First == std::string::npos)
            continue;
        Top = std::min(Top, Row);
        Bottom = Row;
        Left = std::min(Left, First);
        Right = std::max(Right, Rows[Row].find_last_not_of('w'));
    }
    std::vector<std::string> Cut;
    // One row and column of wall on each side: SmallLevel centred has non-wall columns 8 to 10, so
    // the cut starts at column 7 and is 10 − 8 + 3 = 5 wide. The level's non-wall cells must stay
    // off the board's outer edge so this ring lies on the board.
    for (int Row = Top - 1; Row <= Bottom + 1; ++Row)
        Cut.push_back(Rows[Row].substr(Left - 1, Right - Left + 3));
    return Cut;
}

struct Expected {
    std::string Title;
    // A part of the reason it is skipped; empty for a level that is taken.
    std::string Skipped;
    std::vector<std::string> Rows;
    // A part of the change that taking it made, if any.
    std::string Change;
};

struct ReaderCase {
    const char* Name;
    std::string Text;
    std::vector<Expected> Levels;
};

// SmallLevel as LevelRows draws it once taken.
const std::vector<std::string> SmallRows = {"wwwww", "whbtw", "wwwww"};
const std::string SmallLevel = "#####\n#@$.#\n#####\n";

std::string TallLevel()
{
    // Three columns by 15 rows: too tall for 13 rows, but it fits when turned.
    std::string Text = "###\n#@#\n#$#\n#.#\n";
    for (int Row = 0; Row < 10; ++Row)
        Text += "# #\n";
    return Text + "###\n";
}

std::string Repeated(const std::string& Piece, int Times)
{
    std::string Text;
    for (int Time = 0; Time < Times; ++Time)
        Text += Piece;
    return Text;
}

// Each case lists its levels in file order. An empty Title means none was given, an empty Skipped
// a level that is taken, and empty Rows leave the board unchecked.
const std::vector<ReaderCase> ReaderCases = {
    {"titles, fields, comments and a level inside a comment block",
     "; made for the test\nFirst one\n" + SmallLevel + "\n#####\n#.$@#\n#####\nTitle: Second\n"
     "Author: Someone\n\nComment:\n" + SmallLevel + "Comment-End:\n",
     {{"First one", "", SmallRows, ""}, {"Second", "", {"wwwww", "wtbhw", "wwwww"}, ""}}},
    {"lone titles after their levels, with blank lines around",
     SmallLevel + "\nOne\n\n" + SmallLevel + "\nTwo\n",
     {{"One", "", SmallRows, ""}, {"Two", "", SmallRows, ""}}},
    {"lone titles before their levels, and a rule of dashes that is no title",
     "Alpha\n\n" + SmallLevel + "\n--------\n\nBeta\n\n" + SmallLevel,
     {{"Alpha", "", SmallRows, ""}, {"Beta", "", SmallRows, ""}}},
    {"run-length rows, one line or several, - and _ as floor",
     "5#|#@$.#|5#\n\n6#\n#@$-.#\n#_2 _#\n6#\n",
     {{"", "", SmallRows, ""}, {"", "", {"wwwwww", "whb tw", "w    w", "wwwwww"}, ""}}},
    {"CR LF line ends", "Crlf\r\n#####\r\n#@$.#\r\n#####\r\n",
     {{"Crlf", "", SmallRows, ""}}},
    {"a Latin-1 title comes out in UTF-8", "Caf\xE9 cr\xE8me\n" + SmallLevel,
     {{"Caf\xC3\xA9 cr\xC3\xA8me", "", SmallRows, ""}}},
    {"ragged rows: the squares outside the walls become wall",
     "  ####\n###  #\n#@$. #\n######\n",
     {{"", "", {"wwwwww", "www  w", "whbt w", "wwwwww"}, ""}}},
    {"the player on a target moves to the nearest free floor",
     "######\n#+$ .#\n#  $ #\n######\n",
     {{"", "", {"wwwwww", "wtb tw", "wh b w", "wwwwww"}, "1 step away"}}},
    {"the player on a target with no free floor in reach",
     "######\n#+$  #\n#.$  #\n######\n",
     {{"", "no free floor", {}, ""}}},
    {"too big either way", "Wide\n21#|#@$.16 #|21#\n",
     {{"Wide", "too big", {}, ""}}},
    {"fits only turned: turned a quarter clockwise", TallLevel(),
     {{"", "",
       {std::string(15, 'w'), "w          tbhw", std::string(15, 'w')},
       "turned a quarter clockwise"}}},
    {"two players, no player, a box outside the walls, too few boxes; numbers kept",
     "######\n#@@$.#\n######\n\n#####\n# $.#\n#####\n\n" + SmallLevel +
         "\n#####\n#@$.#\n#####  $\n\n######\n#@$..#\n######\n",
     {{"", "2 players", {}, ""},
      {"", "no player", {}, ""},
      {"", "", SmallRows, ""},
      {"", "a box stands outside the walls", {}, ""},
      {"", "fewer boxes (1) than targets (2)", {}, ""}}},
    {"a level as tall as the board and as wide",
     "20#\n" + Repeated("#@$." + std::string(15, ' ') + "#\n", 1) +
         Repeated("#" + std::string(18, ' ') + "#\n", 10) + "20#\n",
     {{"", "", {}, ""}}},
};

class CollectionReaderTest : public ::testing::Test {
protected:
    // LevelRows writes the game's globals, so each test starts from a reset state.
    void SetUp() override { ResetGameState(); }
    ScopedWorkFolder Folder;
};

TEST_F(CollectionReaderTest, ReadsTheTableOfSmallFiles)
{
    for (const ReaderCase& Case : ReaderCases) {
        // All cases share one test, so the trace names the case a failure belongs to.
        SCOPED_TRACE(Case.Name);
        WriteFile("levels.txt", Case.Text);
        std::vector<CollectionLevel> Levels;
        std::string Failure;
        ASSERT_TRUE(ReadCollectionFile("levels.txt", Levels, Failure)) << Failure;
        ASSERT_EQ(Levels.size(), Case.Levels.size());
        for (size_t Index = 0; Index < Levels.size(); ++Index) {
            const CollectionLevel& Level = Levels[Index];
            const Expected& Want = Case.Levels[Index];
            SCOPED_TRACE(LevelLabel(Level));
            // Numbers count every level in the file from 1, skipped ones included; the 'numbers
            // kept' case has its one taken level third.
            EXPECT_EQ(Level.Number, static_cast<int>(Index) + 1);
            EXPECT_EQ(Level.Title, Want.Title);
            EXPECT_EQ(Level.Taken, Want.Skipped.empty()) << Level.Skipped;
            // An empty wanted reason is found at position 0 of any text, so for a taken level only
            // Taken is checked here.
            EXPECT_NE(Level.Skipped.find(Want.Skipped), std::string::npos) << Level.Skipped;
            if (Level.Taken && !Want.Rows.empty()) {
                EXPECT_EQ(LevelRows(Level), Want.Rows);
            }
            std::string Changes;
            for (const std::string& Change : Level.Changes)
                Changes += Change + "; ";
            // A change is expected exactly when Want.Change is non-empty; the next line then
            // requires its text among the joined changes.
            EXPECT_EQ(Changes.empty(), Want.Change.empty()) << Changes;
            EXPECT_NE(Changes.find(Want.Change), std::string::npos) << Changes;
        }
    }
}

TEST_F(CollectionReaderTest, CentresTheLevelAndSaysHowBigOneIsThatDoesNotFit)
{
    WriteFile("levels.txt", SmallLevel + "Title: Small\n\n21#|#@$.16 #|21#\nTitle: Wide\n");
    std::vector<CollectionLevel> Levels;
    std::string Failure;
    ASSERT_TRUE(ReadCollectionFile("levels.txt", Levels, Failure)) << Failure;
    ASSERT_EQ(Levels.size(), 2u);
    // 5 x 3 on 20 x 13: columns 7 to 11, rows 5 to 7, the rest wall.
    EXPECT_EQ(Levels[0].HeroColumn, 8);
    EXPECT_EQ(Levels[0].HeroRow, 6);
    // Only the hero's floor, the box and the target are not wall: 3 cells.
    EXPECT_EQ(std::count(Levels[0].Grid.begin(), Levels[0].Grid.end(), GameTile::Wall),
              GridCells - 3);
    EXPECT_EQ(LevelLabel(Levels[0]), "level 1 \"Small\" (5x3)");
    EXPECT_EQ(LevelLabel(Levels[1]), "level 2 \"Wide\" (21x3)");
    // A level too wide is still measured and labelled with its size, and its reason names the
    // board's size.
    EXPECT_EQ(Levels[1].Skipped, "too big for the board of 20x13");
}

TEST_F(CollectionReaderTest, TitlesAreShownEscaped)
{
    // The title holds a raw escape byte, which the label must show as escaped text.
    WriteFile("levels.txt", "Title: Bad\x1B[2Jname\n" + SmallLevel);
    std::vector<CollectionLevel> Levels;
    std::string Failure;
    ASSERT_TRUE(ReadCollectionFile("levels.txt", Levels, Failure)) << Failure;
    ASSERT_EQ(Levels.size(), 1u);
    EXPECT_EQ(LevelLabel(Levels[0]), "level 1 \"Bad\\x1B[2Jname\" (5x3)");
}

TEST_F(CollectionReaderTest, AFileWithNoLevelOrNoFileIsUnreadable)
{
    std::vector<CollectionLevel> Levels;
    std::string Failure;
    WriteFile("text.txt", "Just some words\n\n; and a comment\n#notalevel\n");
    EXPECT_FALSE(ReadCollectionFile("text.txt", Levels, Failure));
    EXPECT_NE(Failure.find("no level"), std::string::npos) << Failure;
    WriteFile("empty.txt", "");
    EXPECT_FALSE(ReadCollectionFile("empty.txt", Levels, Failure));
    // A path that does not exist fails too.
    EXPECT_FALSE(ReadCollectionFile("missing.txt", Levels, Failure));
    // Refused by its size alone, before a byte is read.
    WriteFile("huge.txt", SmallLevel);
    // Extends the file one byte past MaxCollectionBytes, so the reader must refuse it on size
    // alone.
    std::filesystem::resize_file("huge.txt", MaxCollectionBytes + 1);
    EXPECT_FALSE(ReadCollectionFile("huge.txt", Levels, Failure));
    EXPECT_NE(Failure.find("larger than 64 MiB"), std::string::npos) << Failure;
    // A FIFO is refused by its file type, and the failure says so.
    MakeFifo("fifo");
    EXPECT_FALSE(ReadCollectionFile("fifo", Levels, Failure));
    EXPECT_NE(Failure.find("FIFO"), std::string::npos) << Failure;
}

// A run-length count far past the board is measured, never drawn out in memory.
TEST_F(CollectionReaderTest, HugeRunLengthsAreOnlyMeasured)
{
    // One level line and then six lines of 900000 walls each give width 900000 and height 7.
    WriteFile("levels.txt", "Huge\n#@$.#\n" + Repeated("900000#\n", 6));
    std::vector<CollectionLevel> Levels;
    std::string Failure;
    ASSERT_TRUE(ReadCollectionFile("levels.txt", Levels, Failure)) << Failure;
    ASSERT_EQ(Levels.size(), 1u);
    EXPECT_FALSE(Levels[0].Taken);
    EXPECT_EQ(Levels[0].Skipped, "too big for the board of 20x13");
    EXPECT_EQ(Levels[0].Width, 900000);
    EXPECT_EQ(Levels[0].Height, 7);
}

// Every cell of Before, moved by the hero's move, is the same in After, and every other cell of
// After is wall: the same level, at most moved on the board.
void ExpectSameLevelMoved(const LevelGrid& Before, int32_t BeforeColumn, int32_t BeforeRow,
                          const CollectionLevel& After)
{
    // The hero's shift between the two boards is taken as the shift of the whole level.
    int Dx = After.HeroColumn - BeforeColumn, Dy = After.HeroRow - BeforeRow;
    // Columns from −GridColumns to 2 × GridColumns, and rows likewise, reach every cell of either
    // board for any shift smaller than a board, so cells moved off one board are compared as well.
    for (int Column = -GridColumns; Column < 2 * GridColumns; ++Column)
        for (int Row = -GridRows; Row < 2 * GridRows; ++Row)
            if (IsOnGrid(Column + Dx, Row + Dy) || IsOnGrid(Column, Row)) {
                ASSERT_EQ(GameCellAt(After.Grid, Column + Dx, Row + Dy),
                          GameCellAt(Before, Column, Row))
                    << "column " << Column << ", row " << Row;
            }
}

// The shipped pack goes out as one collection file and comes back level for level.
TEST(CollectionRoundTrip, TheShippedPackComesBackTheSame)
{
    // LevelIndexPath and the paths it lists are read relative to the source folder.
    std::filesystem::current_path(KARTONIK_SOURCE_DIR);
    std::vector<std::string> Paths;
    std::string Failure;
    ASSERT_TRUE(ReadLines(LevelIndexPath, 0, [&Paths](const char* Buffer, int) {
        Paths.push_back(IndexLinePath(Buffer));
    }, Failure)) << Failure;
    // Requires more than 50 paths, so an index read as nearly empty cannot pass.
    ASSERT_GT(Paths.size(), 50u);
    std::vector<LevelGrid> Grids;
    std::vector<std::pair<int32_t, int32_t>> Heroes;
    std::string Text;
    for (const std::string& Path : Paths) {
        // LoadLevel fills the shared Board, HeroColumn and HeroRow; they are copied out before the
        // next level overwrites them.
        ResetGameState();
        LoadLevel(Path);
        Grids.push_back(Board);
        Heroes.push_back({HeroColumn, HeroRow});
        // Each level's path becomes its title, checked on the way back.
        Text += CollectionLevelText(Board, HeroColumn, HeroRow, Path) + "\n";
    }
    // The work folder for pack.txt is set up only after every shipped level is loaded from the
    // source folder.
    ScopedWorkFolder Folder;
    WriteFile("pack.txt", Text);
    std::vector<CollectionLevel> Levels;
    ASSERT_TRUE(ReadCollectionFile("pack.txt", Levels, Failure)) << Failure;
    ASSERT_EQ(Levels.size(), Paths.size());
    for (size_t Index = 0; Index < Levels.size(); ++Index) {
        SCOPED_TRACE(Paths[Index]);
        ASSERT_TRUE(Levels[Index].Taken) << Levels[Index].Skipped;
        // Reading the writer's output needs no changes, and each level may only be moved on the
        // board.
        EXPECT_TRUE(Levels[Index].Changes.empty());
        EXPECT_EQ(Levels[Index].Title, Paths[Index]);
        ExpectSameLevelMoved(Grids[Index], Heroes[Index].first, Heroes[Index].second,
                             Levels[Index]);
    }
}

// What the writer leaves out and how it joins parts of a board that stand apart.
TEST(CollectionWriter, DrawsOnlyTheLevelAndItsWalls)
{
    ResetGameState();
    SetBoard({"wwwwwwwwwwwwwwwwwwww",
              "wwwwwwwwwwwwwwwwwwww",
              "wwwwwww   wwwwwwwwww",
              "wwwwwwwhbtwwwwwwwwww",
              "wwwwwwwwwwwwwwwwwwww",
              "wwwwwwwwwwwwwwwwwwww",
              "wwwwwwwwwwwwwwwwwwww",
              "wwwwwwwwwgwwwwwwwwww"});
    // Only the walls around non-wall cells are drawn, and the lone g cell comes out as a block of
    // its own with '*' in it. The title's tab becomes a space and its line end is dropped.
    EXPECT_EQ(CollectionLevelText(Board, HeroColumn, HeroRow, "Two\tparts\n"),
              "#####\n"
              "#   #\n"
              "#@$.#\n"
              "#####\n"
              "#####\n"
              "  ###\n"
              "  #*#\n"
              "  ###\n"
              "Title: Two parts\n");
}

} // namespace
