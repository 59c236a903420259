/*
 * Helpers shared by the tests: a temporary working folder, file reading and writing, makers of
 * FIFOs, sockets and device nodes, level text from rows, and solid-colour tile textures with a
 * colour probe for screenshots. ScopedWorkFolder changes the process's current directory, so the
 * relative paths the other helpers and the tests use land inside it until it is destroyed.
 */
#include "TestSupport.h"
#include "Level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

ScopedWorkFolder::ScopedWorkFolder()
{
    PreviousPath = std::filesystem::current_path().string();
    // mkdtemp replaces the trailing XXXXXX in place, so Template names the made folder afterwards.
    std::string Template = (std::filesystem::temp_directory_path() / "kartonik-test-XXXXXX").string();
    char* Made = mkdtemp(Template.data());
    if (!Made)
        ADD_FAILURE() << "cannot make a temporary folder";
    Path = Template;
    std::filesystem::current_path(Path);
}

ScopedWorkFolder::~ScopedWorkFolder()
{
    // The old directory comes back first, so the process is never left inside the removed folder.
    std::filesystem::current_path(PreviousPath);
    std::error_code Ignored;
    // Owner rights are added back on the top folder before removal; the error_code overloads
    // report into Ignored rather than throw from the destructor.
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, Ignored);
    std::filesystem::remove_all(Path, Ignored);
}

void WriteFile(const std::string& Path, const std::string& Content)
{
    std::filesystem::path Parent = std::filesystem::path(Path).parent_path();
    // Parent folders are made as needed, so "gfx/hero.bmp" can be written in a fresh folder.
    if (!Parent.empty())
        std::filesystem::create_directories(Parent);
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out << Content;
}

std::string ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& Path)
{
    // symlink_status does not follow links, so a link to a missing file still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(Path));
}

void MakeFifo(const std::string& Path)
{
    EXPECT_EQ(mkfifo(Path.c_str(), 0600), 0) << Path;
}

void MakeSocket(const std::string& Path)
{
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    // Address was zeroed and copy adds no terminator, so the strict bound leaves at least one zero
    // byte after the path.
    ASSERT_LT(Path.size(), sizeof Address.sun_path);
    Path.copy(Address.sun_path, Path.size());
    int Socket = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(Socket, 0);
    EXPECT_EQ(bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0) << Path;
    // Closing leaves the bound name in the filesystem as a socket file.
    close(Socket);
}

// A node for the null device (major 1, minor 3), so that nothing can come of writing to it.
bool MakeNullDevice(const std::string& Path)
{
    // Making a character device needs root; without it the caller gets false.
    return mknod(Path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

std::string LevelText(const char* const Rows[13], const std::string& LineEnd)
{
    std::string Text;
    // Exactly 13 rows, each followed by LineEnd, the last one included.
    for (int Row = 0; Row < 13; ++Row)
        Text += std::string(Rows[Row]) + LineEnd;
    return Text;
}

static void MakeSolid(sf::Texture& Texture, sf::Color Colour)
{
    sf::Image Image;
    Image.create(TileSize, TileSize, Colour);
    EXPECT_TRUE(Texture.loadFromImage(Image));
}

void MakeSolidImages(TileImages& Images)
{
    MakeSolid(Images.Wall, WallColour);
    MakeSolid(Images.Box, BoxColour);
    MakeSolid(Images.Target, TargetColour);
    MakeSolid(Images.Goal, GoalColour);
    MakeSolid(Images.Back, BackColour);
    MakeSolid(Images.Hero, HeroColour);
}

sf::Color SquareColour(const sf::Image& Shot, int X, int Y)
{
    // Reads the centre of the tile-sized square at X, Y; the two corner checks fail the test
    // unless the square is one colour.
    sf::Color Middle = Shot.getPixel(X + TileSize / 2, Y + TileSize / 2);
    EXPECT_EQ(Shot.getPixel(X, Y), Middle) << X << "," << Y;
    EXPECT_EQ(Shot.getPixel(X + TileSize - 1, Y + TileSize - 1), Middle) << X << "," << Y;
    return Middle;
}
