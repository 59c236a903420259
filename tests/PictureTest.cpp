#include "PictureFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

void PutLittle(std::string& Bytes, std::size_t At, uint32_t Value, int Count)
{
    for (int I = 0; I < Count; ++I)
        Bytes[At + I] = static_cast<char>(Value >> (8 * I));
}

// A 24-bit BMP of Width x Height pixels (a negative Height stores the top row first) with the
// given info header size. PixelBytes, when not -1, cuts or pads the pixel data, so that a
// header can declare far more than the file holds.
std::string Bmp(int32_t Width, int32_t Height, long PixelBytes = -1, uint32_t InfoSize = 40)
{
    long Rows = std::labs(Height), RowBytes = (std::labs(Width) * 3 + 3) / 4 * 4;
    if (PixelBytes < 0)
        PixelBytes = Rows * RowBytes;
    std::string Bytes(14 + InfoSize, '\0');
    Bytes[0] = 'B';
    Bytes[1] = 'M';
    PutLittle(Bytes, 2, static_cast<uint32_t>(Bytes.size() + PixelBytes), 4);
    PutLittle(Bytes, 10, static_cast<uint32_t>(Bytes.size()), 4);
    PutLittle(Bytes, 14, InfoSize, 4);
    if (InfoSize == 12) {
        PutLittle(Bytes, 18, Width, 2);
        PutLittle(Bytes, 20, Height, 2);
        PutLittle(Bytes, 22, 1, 2);
        PutLittle(Bytes, 24, 24, 2);
    } else {
        PutLittle(Bytes, 18, Width, 4);
        PutLittle(Bytes, 22, Height, 4);
        PutLittle(Bytes, 26, 1, 2);
        PutLittle(Bytes, 28, 24, 2);
    }
    return Bytes + std::string(PixelBytes, '\x7f');
}

class PictureTest : public ::testing::Test {
protected:
    // Five good pictures, so that a bad hero is seen not to stop the others.
    void SetUp() override
    {
        for (const char* Name : {"wall", "box", "target", "goal", "back"})
            WriteFile(std::string("gfx/") + Name + ".bmp", Bmp(30, 30));
    }

    // Loads the six pictures as the game does and gives what they wrote on stderr.
    std::string Load()
    {
        testing::internal::CaptureStderr();
        LoadTileImages(Images, {TilePicture::Hero, TilePicture::Wall, TilePicture::Box,
                                TilePicture::Target, TilePicture::Goal, TilePicture::Back},
                       "kartonik");
        return testing::internal::GetCapturedStderr();
    }

    ScopedWorkFolder Folder;
    TileImages Images;
};

std::string HeroLine(const std::string& Reason)
{
    return "kartonik: cannot load picture \"gfx/hero.bmp\": " + Reason + "\n";
}

TEST_F(PictureTest, PicturesWithinTheBoundLoadSilently)
{
    struct Case {
        const char* Name;
        std::string Bytes;
        unsigned Width, Height;
    };
    const Case Cases[] = {
        {"the largest", Bmp(MaxPictureSide, MaxPictureSide), 32, 32},
        {"stored top row first", Bmp(30, -30), 30, 30},
        {"one pixel", Bmp(1, 1), 1, 1},
        {"old 12-byte header", Bmp(20, 10, -1, 12), 20, 10},
    };
    for (const Case& C : Cases) {
        WriteFile("gfx/hero.bmp", C.Bytes);
        EXPECT_EQ(Load(), "") << C.Name;
        EXPECT_EQ(Images.Hero.getSize(), sf::Vector2u(C.Width, C.Height)) << C.Name;
    }
}

// Each refused or failed picture: one line of ours (none of SFML's), an empty picture, and the
// other five loaded all the same. None may hang, and none may reach SFML's decoder with a
// header that makes it allocate.
TEST_F(PictureTest, EveryBadPictureIsReportedOnceAndLeftEmpty)
{
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason; // nullptr: SFML's own reason, whatever its words
    };
    std::string Rle = Bmp(30, 30);
    PutLittle(Rle, 30, 1, 4);
    const Case Cases[] = {
        {"118 bytes declaring 16000 x 16000", Bmp(16000, 16000, 64),
         "declares 16000 x 16000 pixels, more than 32 x 32"},
        {"one pixel too wide", Bmp(33, 30), "declares 33 x 30 pixels, more than 32 x 32"},
        {"top row first, too high", Bmp(30, -16000, 64),
         "declares 30 x 16000 pixels, more than 32 x 32"},
        {"the lowest height", Bmp(30, INT32_MIN, 64),
         "declares 30 x 2147483648 pixels, more than 32 x 32"},
        {"negative width", Bmp(-30, 30, 64), "declares -30 x 30 pixels, no picture"},
        {"no rows", Bmp(30, 0), "declares 30 x 0 pixels, no picture"},
        {"old header, too large", Bmp(60000, 60000, 64, 12),
         "declares 60000 x 60000 pixels, more than 32 x 32"},
        {"unknown header", Bmp(30, 30, -1, 20), "a BMP header of unknown kind"},
        {"cut short", Bmp(30, 30).substr(0, 25), "a BMP header cut short"},
        {"empty", "", "an empty file"},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a BMP picture"},
        {"over the file bound", Bmp(30, 30, MaxPictureFileBytes), "larger than 16384 bytes"},
        {"checked, but SFML cannot decode it", Rle, nullptr},
    };
    for (const Case& C : Cases) {
        WriteFile("gfx/hero.bmp", C.Bytes);
        std::string Written = Load();
        if (C.Reason) {
            EXPECT_EQ(Written, HeroLine(C.Reason)) << C.Name;
        } else {
            std::string Start = HeroLine("").substr(0, HeroLine("").size() - 1);
            EXPECT_EQ(Written.rfind(Start, 0), 0u) << Written;
            EXPECT_GT(Written.size(), Start.size() + 1) << "a reason";
            EXPECT_EQ(Written.find('\n'), Written.size() - 1) << "one line: " << Written;
        }
        EXPECT_EQ(Images.Hero.getSize(), sf::Vector2u(0, 0)) << C.Name;
        EXPECT_EQ(Images.Wall.getSize(), sf::Vector2u(30, 30)) << C.Name;
        EXPECT_EQ(Images.Back.getSize(), sf::Vector2u(30, 30)) << C.Name;
    }
}

TEST_F(PictureTest, OnlyRegularFilesAreRead)
{
    std::filesystem::remove("gfx/hero.bmp");
    EXPECT_EQ(Load(), HeroLine("No such file or directory"));
    std::filesystem::create_directory("gfx/hero.bmp");
    EXPECT_EQ(Load(), HeroLine("Is a directory"));
    std::filesystem::remove("gfx/hero.bmp");
    ASSERT_EQ(mkfifo("gfx/hero.bmp", 0600), 0);
    EXPECT_EQ(Load(), HeroLine("Is a FIFO, not a regular file")) << "without a writer";
    std::filesystem::remove("gfx/hero.bmp");
    // An endless device, as /dev/zero is, made here rather than named; it takes root.
    if (mknod("gfx/zero", S_IFCHR | 0600, makedev(1, 5)) == 0) {
        std::filesystem::create_symlink("zero", "gfx/hero.bmp");
        EXPECT_EQ(Load(), HeroLine("Is a device, not a regular file")) << "through a link";
    }
    EXPECT_EQ(Images.Hero.getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(Images.Wall.getSize(), sf::Vector2u(30, 30));
}

TEST_F(PictureTest, AnAllocationFailureIsALoadFailure)
{
    WriteFile("gfx/hero.bmp", Bmp(30, 30));
    auto Previous = DecodePicture;
    DecodePicture = [](sf::Texture&, const void*, std::size_t) -> bool { throw std::bad_alloc(); };
    std::string Written = Load();
    DecodePicture = Previous;
    std::string Expected;
    for (const char* Name : {"hero", "wall", "box", "target", "goal", "back"})
        Expected += std::string("kartonik: cannot load picture \"gfx/") + Name +
                    ".bmp\": out of memory\n";
    EXPECT_EQ(Written, Expected);
    EXPECT_EQ(Images.Hero.getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(Images.Back.getSize(), sf::Vector2u(0, 0));
}

} // namespace
