/*
 * Tests the editor's per-frame logic and its level save and load by feeding input events to the
 * shared global editor state and running frames with no canvas. The fixture resets the state and
 * grid before each test and holds a ScopedWorkFolder, so save.txt and any temporary file are
 * created in a fresh folder whose listing FilesHere compares. Later tests use POSIX calls to make
 * directories, FIFOs, sockets, devices, symbolic links, locked temporaries and dropped privileges.
 * They check that a failed save leaves the old file and the folder as they were, and that each
 * failure is written to stderr only once per hold.
 */
#include "EditorFrame.h"
#include "EditorState.h"
#include "Painting.h"
#include "SaveLoad.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEditorState();
        InitEditorGrid();
    }

    static void Feed(const sf::Event& Event) { FeedInputEvent(EditorInput, Event); }
    // Null canvas and images run the editing logic without any drawing target, so these tests need
    // no window.
    static void Frame() { RunEditorFrame(nullptr, nullptr); }
    static int32_t Cell(int Column, int Row) { return EditorGrid[CellIndex(Column, Row)]; }
    static std::vector<std::string> FilesHere()
    {
        std::vector<std::string> Names;
        for (const fs::directory_entry& Entry : fs::directory_iterator("."))
            Names.push_back(Entry.path().filename().string());
        // Sorting makes the listing independent of directory iteration order, so it can be
        // compared as a vector.
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    // The tests read and write relative paths, so every file they touch lands in this per-test
    // folder.
    ScopedWorkFolder Folder;
};

TEST(EditorWindowTest, FrameRateLimitIsSixty)
{
    EXPECT_EQ(EditorFrameRateLimit, 60);
}

TEST_F(EditorTest, CellAtPointerBoundaries)
{
    struct Case {
        int X, Y;
        bool Inside;
        int Column, Row;
    };
    // Traces: {30, 90} gives (30 / 30, (90 - 60) / 30) = (1, 1). At y 449, (449 - 60) / 30 = 12,
    // the last row, while y 450 gives 13, one past it. At x -30 the column is -30 / 30 = -1,
    // outside the grid.
    const Case Cases[] = {
        {10, 60, false, 0, 0},   // y = 60 is the strip above the grid
        {10, 0, false, 0, 0},
        {10, 61, true, 0, 0},
        {599, 61, true, 19, 0},
        {0, 419, true, 0, 11},
        {29, 89, true, 0, 0},
        {30, 90, true, 1, 1},
        {-1, 100, true, 0, 1},   // division truncates toward zero
        {-29, 100, true, 0, 1},
        {-30, 100, false, 0, 0},
        {600, 100, false, 0, 0}, // past the right edge of a widened window
        {100, 449, true, 3, 12}, // row 12, seen in an enlarged window
        {100, 450, false, 0, 0}, // past the bottom edge
    };
    for (const Case& C : Cases) {
        // Starting at -7 makes any stale output visible. Coordinates are checked only when both
        // the expectation and the result say inside.
        int Column = -7, Row = -7;
        bool Inside = CellAtPointer(C.X, C.Y, Column, Row);
        EXPECT_EQ(Inside, C.Inside) << C.X << "," << C.Y;
        if (C.Inside && Inside) {
            EXPECT_EQ(std::make_pair(Column, Row), std::make_pair(C.Column, C.Row))
                << C.X << "," << C.Y;
        }
    }
}

TEST_F(EditorTest, PaintingAndTheBrush)
{
    using sf::Keyboard;
    using sf::Mouse;
    struct Step {
        std::vector<sf::Event> Events;
        int32_t Brush;
        int Column, Row;
        int32_t Cell;
    };
    // X = 95 and Y = 125, so 95 / 30 = 3 and (125 - 60) / 30 = 2.
    const int X = 3 * 30 + 5, Y = 60 + 2 * 30 + 5;  // over cell (3, 2)
    // Each step feeds all its events, runs one frame, then checks the brush and one cell. Events
    // of one step therefore all land before the same frame.
    const Step Steps[] = {
        {{ButtonEvent(Mouse::Left, true, X, Y)}, EditorTile::Wall, 3, 2, EditorTile::Wall},
        // A brush change while the button is held: this frame the old brush, then the new.
        {{KeyEvent(Keyboard::Num3, true)}, EditorTile::Target, 3, 2, EditorTile::Wall},
        {{}, EditorTile::Target, 3, 2, EditorTile::Target},
        {{KeyEvent(Keyboard::Num3, false), ButtonEvent(Mouse::Left, false, X, Y),
          KeyEvent(Keyboard::Num2, true)},
         EditorTile::Box, 3, 2, EditorTile::Target},
        // Keys down together: the highest digit wins.
        {{KeyEvent(Keyboard::Num4, true)}, EditorTile::Hero, 3, 2, EditorTile::Target},
        {{KeyEvent(Keyboard::Num5, true), KeyEvent(Keyboard::Num1, true)}, EditorTile::Goal, 3,
         2, EditorTile::Target},
        {{KeyEvent(Keyboard::Num5, false), KeyEvent(Keyboard::Num2, false)}, EditorTile::Hero, 3,
         2, EditorTile::Target},
        {{KeyEvent(Keyboard::Num4, false)}, EditorTile::Wall, 3, 2, EditorTile::Target},
        // The right button erases; with both down the left one paints.
        {{KeyEvent(Keyboard::Num1, false), ButtonEvent(Mouse::Right, true, X, Y)},
         EditorTile::Wall, 3, 2, EditorTile::Floor},
        {{ButtonEvent(Mouse::Left, true, X, Y)}, EditorTile::Wall, 3, 2, EditorTile::Wall},
        {{ButtonEvent(Mouse::Left, false, X, Y)}, EditorTile::Wall, 3, 2, EditorTile::Floor},
        // Dragging erases every cell the pointer is over in some frame; the strip changes nothing.
        {{MouseMoveEvent(X + 30, Y)}, EditorTile::Wall, 4, 2, EditorTile::Floor},
        {{MouseMoveEvent(X, 60), ButtonEvent(Mouse::Right, false, X, 60),
          KeyEvent(Keyboard::Num4, true)},
         EditorTile::Hero, 3, 0, EditorTile::Floor},
        // Several heroes stay heroes.
        {{ButtonEvent(Mouse::Left, true, 5, 65)}, EditorTile::Hero, 0, 0, EditorTile::Hero},
        {{MouseMoveEvent(599, 419)}, EditorTile::Hero, 19, 11, EditorTile::Hero},
        {{MouseMoveEvent(599, 419)}, EditorTile::Hero, 0, 0, EditorTile::Hero},
    };
    // The step number is printed so that a failed expectation names its row of the table.
    int Number = 0;
    for (const Step& S : Steps) {
        for (const sf::Event& Event : S.Events)
            Feed(Event);
        Frame();
        EXPECT_EQ(Brush, S.Brush) << "step " << Number;
        EXPECT_EQ(Cell(S.Column, S.Row), S.Cell) << "step " << Number;
        ++Number;
    }
    // Only cells (0, 0) and (19, 11) should remain non-floor after the steps.
    int Painted = 0;
    for (int32_t Code : EditorGrid)
        Painted += Code != EditorTile::Floor;
    EXPECT_EQ(Painted, 2) << "only the two heroes remain";
}

TEST_F(EditorTest, PointerOffTheGridWritesNothing)
{
    Feed(KeyEvent(sf::Keyboard::Num2, true));
    // These points lie left of, right of, below and above the grid, and some are huge values near
    // the int limit; none may write a cell, even with the button held every frame.
    for (auto [X, Y] : {std::pair{-30, 100}, {-5000, 100}, {600, 100}, {100, 450}, {100, 100000},
                        {2000000000, 2000000000}, {100, -5}}) {
        Feed(ButtonEvent(sf::Mouse::Left, true, X, Y));
        Frame();
    }
    for (int32_t Code : EditorGrid)
        EXPECT_EQ(Code, EditorTile::Floor);
}

TEST_F(EditorTest, EmptyGridSavesAsThirteenLinesOfTwentySpaces)
{
    // An all-floor grid saves as 13 lines of 20 spaces each, so 13 × 21 = 273 bytes.
    SaveEditorLevel();
    std::string Expected;
    for (int Row = 0; Row < 13; ++Row)
        Expected += std::string(20, ' ') + "\n";
    EXPECT_EQ(ReadFile("save.txt"), Expected);
    EXPECT_EQ(ReadFile("save.txt").size(), 273u);
    // The listing shows the save leaves no temporary file beside save.txt.
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"save.txt"});
}

TEST_F(EditorTest, SaveAndLoadRoundTripEveryCode)
{
    const int32_t Codes[] = {EditorTile::Wall, EditorTile::Box, EditorTile::Target,
                             EditorTile::Hero, EditorTile::Goal, EditorTile::Floor};
    // (Index * 7 + Index / 13) % 6 spreads all six codes over the grid, so each code is written
    // and read back many times.
    for (int Index = 0; Index < GridCells; ++Index)
        EditorGrid[Index] = Codes[(Index * 7 + Index / 13) % 6];
    EditorGrid[5] = 77;  // no tile: saved as a space, read back as Floor
    LevelGrid Saved = EditorGrid;
    Saved[5] = EditorTile::Floor;
    SaveEditorLevel();
    InitEditorGrid();
    LoadEditorLevel();
    EXPECT_EQ(EditorGrid, Saved);
    std::string Text = ReadFile("save.txt");
    // Character 20 is a newline, so each saved row is 20 characters followed by '\n'.
    EXPECT_EQ(Text.substr(0, 21), std::string(Text.substr(0, 20)) + "\n");
}

TEST_F(EditorTest, LoadFollowsTheGameReader)
{
    struct Case {
        const char* Name;
        std::string Content;
        std::string Row0, Row1;
        bool Row5Kept;
    };
    // The five letters repeat four times, so each pair of neighbouring columns differs.
    const std::string Twenty = "wbthgwbthgwbthgwbthg";
    std::string FourteenLines;
    for (int Line = 0; Line < 13; ++Line)
        FourteenLines += std::string(20, 'b') + "\n";
    FourteenLines += std::string(20, 't') + "\n";
    // In the case over 9,999 characters, only the first 20 characters of the long line reach row
    // 0, and the next line still becomes row 1.
    const Case Cases[] = {
        {"long line", Twenty + "wwww\n", Twenty, std::string(20, 'h'), true},
        {"short line shows the longer one through", Twenty + "\nbb\n", Twenty,
         "bb  gwbthgwbthgwbthg", true},
        {"crlf", Twenty + "\r\nbb\r\n", Twenty, "bb  gwbthgwbthgwbthg", true},
        {"over 9,999 characters", std::string(9999, 'w') + "bt\n", std::string(20, 'w'),
         "bt  wwwwwwwwwwwwwwww", true},
        {"five lines", Twenty + "\n\n\n\n\n", Twenty, "  thgwbthgwbthgwbthg", true},
        {"empty file", "", std::string(20, 'h'), std::string(20, 'h'), true},
        {"fourteen lines: the last is ignored, not wrapped into row 0",
         FourteenLines, std::string(20, 'b'), std::string(20, 'b'), false},
    };
    // Turns a grid row back into save characters through EditorTileCharacter, so the expectations
    // can be written as save text.
    auto Row = [](int R) {
        std::string Text;
        for (int Column = 0; Column < GridColumns; ++Column)
            Text += EditorTileCharacter(Cell(Column, R));
        return Text;
    };
    for (const Case& C : Cases) {
        // The hero fill marks any cell the load does not write; Row5Kept says whether row 5 still
        // holds it.
        EditorGrid.fill(EditorTile::Hero);
        WriteFile("save.txt", C.Content);
        LoadEditorLevel();
        EXPECT_EQ(Row(0), C.Row0) << C.Name;
        EXPECT_EQ(Row(1), C.Row1) << C.Name;
        EXPECT_EQ(Row(5) == std::string(20, 'h'), C.Row5Kept) << C.Name;
    }
}

TEST_F(EditorTest, LoadThenSaveInTheSameFrame)
{
    WriteFile("save.txt", "w h\nbgt\n");
    Feed(ButtonEvent(sf::Mouse::Left, true, 5, 65));  // paints (0, 0) before the load
    Feed(KeyEvent(sf::Keyboard::S, true));
    Feed(KeyEvent(sf::Keyboard::L, true));
    Frame();
    // If the save had run first, row 0 would hold only the painted wall and row 1 would be spaces.
    // The expected text shows the load ran before the save, although S was fed before L.
    std::string Expected = "w h                 \nbgt                 \n";
    for (int Row = 2; Row < 13; ++Row)
        Expected += std::string(20, ' ') + "\n";
    EXPECT_EQ(ReadFile("save.txt"), Expected);
}

TEST_F(EditorTest, FailuresAreReportedOncePerHold)
{
    Feed(KeyEvent(sf::Keyboard::L, true));
    ::testing::internal::CaptureStderr();
    // Two frames with L held give one report; releasing and pressing L again gives a second, so
    // two identical lines are expected.
    Frame();
    Frame();
    Feed(KeyEvent(sf::Keyboard::L, false));
    Frame();
    Feed(KeyEvent(sf::Keyboard::L, true));
    Frame();
    std::string Errors = ::testing::internal::GetCapturedStderr();
    const std::string Line =
        "kartonik-edytor: cannot load \"save.txt\": No such file or directory\n";
    EXPECT_EQ(Errors, Line + Line);
    for (int32_t Code : EditorGrid)
        EXPECT_EQ(Code, EditorTile::Floor);
}

// A directory read as nothing and a FIFO blocked the editor; both are refused and named.
TEST_F(EditorTest, LoadRefusesWhatIsNoRegularFile)
{
    // Each case puts a non-regular file in place of save.txt. The grid is filled with boxes so
    // that any write by the load would show.
    const std::pair<std::function<void()>, std::string> Cases[] = {
        {[] { fs::create_directory("save.txt"); }, "Is a directory"},
        {[] { MakeFifo("save.txt"); }, "Is a FIFO, not a regular file"},
    };
    for (const auto& [Make, Reason] : Cases) {
        fs::remove("save.txt");
        Make();
        // The flag is cleared so each case gets its own report. Two loads in a row still print
        // only one line.
        LoadFailureReported = false;
        EditorGrid.fill(EditorTile::Box);
        ::testing::internal::CaptureStderr();
        LoadEditorLevel();
        LoadEditorLevel();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "kartonik-edytor: cannot load \"save.txt\": " + Reason + "\n");
        for (int32_t Code : EditorGrid)
            EXPECT_EQ(Code, EditorTile::Box) << Reason;
    }
}

// Turns the process into an ordinary user for a while, so that file permissions hold even
// when the tests run as root. The working folder gets FolderMode first.
struct ScopedUnprivileged {
    explicit ScopedUnprivileged(fs::perms FolderMode = fs::perms::all)
    {
        // The folder mode is set before any privilege drop, while the process still has the right
        // to change it.
        fs::permissions(".", FolderMode);
        // Only root drops to the other user. Dropped records whether seteuid succeeded, so the
        // destructor restores root only in that case.
        if (geteuid() == 0)
            Dropped = seteuid(NobodyId) == 0;
    }
    ~ScopedUnprivileged()
    {
        if (Dropped) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    static constexpr uid_t NobodyId = 65534;
    bool Dropped = false;
};

TEST_F(EditorTest, UnwritableSaveFileStaysAsItWas)
{
    {
        ScopedUnprivileged AsUser;
        WriteFile("save.txt", "old level\n");
        // With no write bit, an unprivileged save fails with "Permission denied"; the second save
        // prints nothing more.
        fs::permissions("save.txt", fs::perms::owner_read | fs::perms::group_read);
        ::testing::internal::CaptureStderr();
        SaveEditorLevel();
        SaveEditorLevel();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "kartonik-edytor: cannot save \"save.txt\": Permission denied\n");
        EXPECT_EQ(ReadFile("save.txt"), "old level\n");
        EXPECT_EQ(FilesHere(), std::vector<std::string>{"save.txt"});
    }
    // A directory in its place cannot be written by anyone.
    fs::remove("save.txt");
    fs::create_directory("save.txt");
    // The flag is reset because the block above already reported a save failure, which would
    // otherwise silence this one.
    SaveFailureReported = false;
    ::testing::internal::CaptureStderr();
    SaveEditorLevel();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kartonik-edytor: cannot save \"save.txt\": Is a directory\n");
    EXPECT_TRUE(fs::is_directory("save.txt"));
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"save.txt"});
}

// Writing to a device or a FIFO, or replacing it by a regular file, is no save: with
// "save.txt -> /dev/null" a save run by root would have renamed a file over /dev/null.
TEST_F(EditorTest, SaveRefusesWhatIsNoRegularFile)
{
    // These are created in the work folder, then moved or linked into save.txt's place case by
    // case.
    fs::create_directory("folder");
    MakeFifo("fifo");
    MakeSocket("socket");
    struct Case {
        std::string Target;
        bool Link;
        std::string Reason;
    };
    std::vector<Case> Cases = {
        {"fifo", false, "Is a FIFO, not a regular file"},
        {"fifo", true, "Is a FIFO, not a regular file"},
        {"socket", false, "Is a socket, not a regular file"},
        {"folder", true, "Is a directory"},
    };
    // Device cases run only where a device node can be made; otherwise the test ends in a skip
    // after the other cases.
    bool Device = MakeNullDevice("device");
    if (Device) {
        Cases.push_back({"device", false, "Is a device, not a regular file"});
        Cases.push_back({"device", true, "Is a device, not a regular file"});
    }
    for (const Case& C : Cases) {
        fs::remove("save.txt");
        if (C.Link)
            fs::create_symlink(C.Target, "save.txt");
        else
            fs::rename(C.Target, "save.txt");
        // Through a link, the target's type must stay unchanged; without one, save.txt's own type
        // must.
        std::string Named = C.Link ? C.Target : "save.txt";
        // symlink_status does not follow a link, so the kind recorded is that of the entry itself.
        fs::file_type Kind = fs::symlink_status(Named).type();
        std::vector<std::string> Before = FilesHere();
        SaveFailureReported = false;
        ::testing::internal::CaptureStderr();
        SaveEditorLevel();
        SaveEditorLevel();
        // Through a link, the message also names the link's target before the reason.
        std::string Link = C.Link ? "it links to \"" + C.Target + "\": " : "";
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "kartonik-edytor: cannot save \"save.txt\": " + Link + C.Reason + "\n");
        EXPECT_EQ(fs::symlink_status(Named).type(), Kind) << C.Target;
        EXPECT_EQ(FilesHere(), Before) << C.Target;
        // The target is moved back so that the following link case for the same target finds it.
        if (!C.Link)
            fs::rename("save.txt", C.Target);
    }
    if (!Device)
        GTEST_SKIP() << "no right to make a device node here";
}

// A folder that takes no new file still lets a writable save.txt be rewritten in place.
TEST_F(EditorTest, UnwritableFolderStillSavesIntoAWritableFile)
{
    WriteFile("save.txt", "old level\n");
    if (geteuid() == 0) {
        // As root, the file is handed to the user the fixture drops to, so that after the drop
        // that user still owns it and may write it.
        ASSERT_EQ(chown("save.txt", ScopedUnprivileged::NobodyId, ScopedUnprivileged::NobodyId), 0);
    }
    using fs::perms;
    // This mode has no write bits, so no new entry can be made in the folder. No error and
    // unchanged listing mean the content was rewritten in place.
    ScopedUnprivileged AsUser(perms::owner_read | perms::owner_exec | perms::group_read |
                              perms::group_exec | perms::others_read | perms::others_exec);
    ::testing::internal::CaptureStderr();
    SaveEditorLevel();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadFile("save.txt"), EditorLevelText());
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"save.txt"});
}

// Each save cut short by a kill once left a temporary file of its own behind, for ever.
TEST_F(EditorTest, SavesCutShortByKillsLeaveOneStrayFileAtMost)
{
    // The first save makes save.txt whole before any child is killed.
    SaveEditorLevel();
    for (int Kill = 0; Kill < 20; ++Kill) {
        // The child saves in an endless loop until it is killed.
        pid_t Saver = fork();
        ASSERT_GE(Saver, 0);
        if (Saver == 0)
            for (;;)
                SaveEditorLevel();
        // The delay grows by 0.3 ms per round, from 1 ms to 6.7 ms at round 19, so the kills land
        // at different points of a save.
        usleep(1000 + 300 * Kill);
        kill(Saver, SIGKILL);
        waitpid(Saver, nullptr, 0);
    }
    std::vector<std::string> Left = FilesHere();
    // At most save.txt plus one stray temporary file may remain.
    EXPECT_LE(Left.size(), 2u);
    EXPECT_EQ(ReadFile("save.txt"), EditorLevelText()) << "save.txt is always whole";
    SaveEditorLevel();
    // A later complete save removes any stray temporary file.
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"save.txt"});
}

// A temporary file that another save holds is left to it; this save fails and says so.
TEST_F(EditorTest, SaveLeavesATemporaryFileInUseAlone)
{
    WriteFile("save.txt", "old level\n");
    WriteFile(".save.txt.tmp", "half a lev");
    int Held = open(".save.txt.tmp", O_RDONLY);
    ASSERT_GE(Held, 0);
    // An exclusive flock on the temporary file's name stands for another save in progress. This
    // save must fail rather than reuse or remove the file.
    ASSERT_EQ(flock(Held, LOCK_EX), 0);
    ::testing::internal::CaptureStderr();
    SaveEditorLevel();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kartonik-edytor: cannot save \"save.txt\": another save to it is under way\n");
    EXPECT_EQ(ReadFile("save.txt"), "old level\n");
    // Closing the descriptor releases the lock, so the next save succeeds and leaves only
    // save.txt.
    close(Held);
    SaveEditorLevel();
    EXPECT_EQ(ReadFile("save.txt"), EditorLevelText());
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"save.txt"});
}

TEST_F(EditorTest, InterruptedSaveLeavesTheOldFileWhole)
{
    WriteFile("save.txt", "old level\n");
    chmod("save.txt", 0640);
    // Failing with EIO at the replace step means the old file must stay intact and the temporary
    // file must be removed.
    ReplaceSaveFile = [](const char*, const char*) {
        errno = EIO;
        return -1;
    };
    ::testing::internal::CaptureStderr();
    SaveEditorLevel();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kartonik-edytor: cannot save \"save.txt\": Input/output error\n");
    EXPECT_EQ(ReadFile("save.txt"), "old level\n");
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"save.txt"});

    // std::rename is restored for the second save.
    ReplaceSaveFile = std::rename;
    SaveEditorLevel();
    EXPECT_EQ(ReadFile("save.txt").size(), 273u);
    struct stat Status;
    ASSERT_EQ(stat("save.txt", &Status), 0);
    // Mode 0640 was set before the saves, and the new file must carry the same mode.
    EXPECT_EQ(Status.st_mode & 0777, 0640u) << "the replaced file keeps its mode";
}

TEST_F(EditorTest, SaveThroughASymbolicLinkReplacesItsTarget)
{
    fs::create_directory("levels");
    WriteFile("levels/mine.txt", "old\n");
    // The link's relative target resolves from the work folder. The save must change
    // levels/mine.txt, keep the link, and leave no temporary file in either folder.
    fs::create_symlink("levels/mine.txt", "save.txt");
    SaveEditorLevel();
    EXPECT_TRUE(fs::is_symlink("save.txt"));
    EXPECT_EQ(ReadFile("levels/mine.txt").size(), 273u);
    EXPECT_EQ(FilesHere(), (std::vector<std::string>{"levels", "save.txt"}));
    EXPECT_EQ(fs::directory_iterator("levels")->path().filename(), "mine.txt");
}

} // namespace
