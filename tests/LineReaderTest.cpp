#include "InputState.h"
#include "LineReader.h"
#include "Messages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Every line's whole buffer, as the reader left it.
std::vector<std::string> ReadBuffers(const std::string& Content, int MaxLines = 0)
{
    WriteFile("file.txt", Content);
    std::vector<std::string> Buffers;
    std::string Failure;
    EXPECT_TRUE(ReadLines("file.txt", MaxLines, [&](const char* Buffer, int LineNumber) {
        EXPECT_EQ(LineNumber, static_cast<int>(Buffers.size()));
        Buffers.emplace_back(Buffer, LineBufferSize);
    }, Failure));
    return Buffers;
}

TEST(LineReaderTest, CrLfLeavesTheBufferExactlyAsLf)
{
    ScopedWorkFolder Folder;
    // A long line, a short one showing the long one through, an empty one, a lone CR kept.
    const std::string Lines[] = {"wwwwwwwwwwwwwwwwwwwwwwww", "w h", "", "a\rb", "last"};
    std::string Lf, CrLf;
    for (const std::string& Line : Lines) {
        Lf += Line + "\n";
        CrLf += Line + "\r\n";
    }
    std::vector<std::string> FromLf = ReadBuffers(Lf);
    std::vector<std::string> FromCrLf = ReadBuffers(CrLf);
    ASSERT_EQ(FromLf.size(), 5u);
    EXPECT_EQ(FromLf, FromCrLf);
    EXPECT_EQ(FromLf[1].substr(0, 6), std::string("w h\n\0w", 6));
    EXPECT_EQ(FromLf[3].substr(0, 4), "a\rb\n");
}

TEST(LineReaderTest, StartsZeroFilledAndNeverClearsBetweenLines)
{
    ScopedWorkFolder Folder;
    std::vector<std::string> Buffers = ReadBuffers("ab\nwwwwww\nc");
    ASSERT_EQ(Buffers.size(), 3u);
    EXPECT_EQ(Buffers[0].substr(0, 8), std::string("ab\n\0\0\0\0\0", 8));
    // The last line has no line end: its zero byte follows the "c", the rest shows through.
    EXPECT_EQ(Buffers[2].substr(0, 8), std::string("c\0wwww\n\0", 8));
    EXPECT_EQ(Buffers[2].find_first_not_of('\0', 8), std::string::npos);
}

TEST(LineReaderTest, LongLinesComeInPiecesAndNulBytesStay)
{
    ScopedWorkFolder Folder;
    std::string Long(LineBufferSize + 50, 'x');
    std::vector<std::string> Buffers = ReadBuffers(Long + "\n" + std::string("w\0w\n", 4));
    ASSERT_EQ(Buffers.size(), 3u);
    EXPECT_EQ(Buffers[0].substr(0, LineBufferSize - 1), std::string(LineBufferSize - 1, 'x'));
    EXPECT_EQ(Buffers[0][LineBufferSize - 1], '\0');
    EXPECT_EQ(Buffers[1].substr(0, 53), std::string(51, 'x') + "\n" + '\0');
    EXPECT_EQ(Buffers[2].substr(0, 5), std::string("w\0w\n\0", 5));
}

TEST(LineReaderTest, StopsAfterMaxLines)
{
    ScopedWorkFolder Folder;
    EXPECT_EQ(ReadBuffers("1\n2\n3\n4\n", 3).size(), 3u);
    EXPECT_EQ(ReadBuffers("").size(), 0u);
}

TEST(LineReaderTest, MissingFileGivesTheReason)
{
    ScopedWorkFolder Folder;
    std::string Failure;
    bool Called = false;
    EXPECT_FALSE(ReadLines("absent.txt", 0, [&](const char*, int) { Called = true; }, Failure));
    EXPECT_FALSE(Called);
    EXPECT_EQ(Failure, "No such file or directory");
}

// Each path must be refused with its reason, at once and without a line handed over.
void ExpectRefused(const std::vector<std::pair<std::string, std::string>>& Cases)
{
    for (const auto& [Path, Reason] : Cases) {
        std::string Failure;
        bool Called = false;
        EXPECT_FALSE(ReadLines(Path, 0, [&](const char*, int) { Called = true; }, Failure)) << Path;
        EXPECT_FALSE(Called) << Path;
        EXPECT_EQ(Failure, Reason) << Path;
    }
}

// A FIFO or device could block the open or never end; a directory reads as nothing at all.
TEST(LineReaderTest, RefusesWhatIsNoRegularFile)
{
    ScopedWorkFolder Folder;
    namespace fs = std::filesystem;
    fs::create_directory("folder");
    MakeFifo("fifo");
    MakeSocket("socket");
    fs::create_symlink("folder", "link-to-folder");
    fs::create_symlink("fifo", "link-to-fifo");
    ExpectRefused({{"folder", "Is a directory"},
                   {"link-to-folder", "Is a directory"},
                   {"fifo", "Is a FIFO, not a regular file"},
                   {"link-to-fifo", "Is a FIFO, not a regular file"},
                   {"socket", "Is a socket, not a regular file"},
                   {"", "No such file or directory"}});
    if (!MakeNullDevice("device"))
        GTEST_SKIP() << "no right to make a device node here";
    fs::create_symlink("device", "link-to-device");
    ExpectRefused({{"device", "Is a device, not a regular file"},
                   {"link-to-device", "Is a device, not a regular file"}});
}

TEST(MessagesTest, FileNamesCannotSteerOrFloodTheTerminal)
{
    const std::pair<std::string, std::string> Cases[] = {
        {"lvl/level 1.txt", "lvl/level 1.txt"},
        {"lvl/\x1b[2J\x1b]0;title\x07\r\n.txt", "lvl/\\x1B[2J\\x1B]0;title\\x07\\x0D\\x0A.txt"},
        {"poziom-łódź.txt", "poziom-łódź.txt"},
        {"\x7f\xff\xc3", "\\x7F\\xFF\\xC3"},
        // A C1 control, the right-to-left override, an overlong slash, a surrogate half.
        {"a\xc2\x9b" "b\xe2\x80\xae" "c\xc0\xaf" "d\xed\xa0\x80",
         "a\\xC2\\x9Bb\\xE2\\x80\\xAEc\\xC0\\xAFd\\xED\\xA0\\x80"},
        {"a\\b\"c", "a\\\\b\\\"c"},
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& [Path, Shown] : Cases)
        EXPECT_EQ(ShownPath(Path), Shown);

    std::string Long = "lvl/" + std::string(9994, 'x') + ".txt";
    std::string Cut = ShownPath(Long);
    EXPECT_EQ(Cut, Long.substr(0, 100) + "..." + Long.substr(Long.size() - 50));
    EXPECT_EQ(ShownPath(Long.substr(0, 150)), Long.substr(0, 150)) << "short enough: whole";
    // Escapes and multi-byte characters count as one character each, and are never split.
    std::string Wide;
    for (int Count = 0; Count < 200; ++Count)
        Wide += "\xc5\x82\x1b";
    EXPECT_EQ(ShownPath(Wide).size(), 50 * 2 + 50 * 4 + 3 + 25 * 2 + 25 * 4);
}

TEST(InputStateTest, FollowsTheWindowsEventsOnly)
{
    InputState Input;
    FeedInputEvent(Input, KeyEvent(sf::Keyboard::S, true));
    FeedInputEvent(Input, ButtonEvent(sf::Mouse::Left, true, 40, 70));
    EXPECT_TRUE(IsKeyDown(Input, sf::Keyboard::S));
    EXPECT_TRUE(IsButtonDown(Input, sf::Mouse::Left));
    EXPECT_EQ(Input.MouseX, 40);
    EXPECT_EQ(Input.MouseY, 70);
    FeedInputEvent(Input, MouseMoveEvent(10, 20));
    EXPECT_EQ(Input.MouseX, 10);

    sf::Event LostFocus{};
    LostFocus.type = sf::Event::LostFocus;
    FeedInputEvent(Input, LostFocus);
    EXPECT_FALSE(IsKeyDown(Input, sf::Keyboard::S));
    EXPECT_FALSE(IsButtonDown(Input, sf::Mouse::Left));

    // Keys SFML cannot name arrive as Unknown (-1): ignored, not stored out of bounds.
    FeedInputEvent(Input, KeyEvent(sf::Keyboard::Unknown, true));
    EXPECT_FALSE(IsKeyDown(Input, sf::Keyboard::Unknown));
}

} // namespace
