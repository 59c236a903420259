// A picture file as the programs read it: the bytes come back whole up to the size bound, and a
// picture that passes the header check decodes, by SFML's own decoder, to no more than the
// largest picture taken. That is what keeps a hostile header from costing memory or time.
#include "FuzzSupport.h"
#include "PictureFile.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#include <cstring>
#include <filesystem>
#include <sstream>

namespace {

constexpr const char* PicturePath = "gfx/hero.bmp";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    PrivateFolder Folder;
    std::filesystem::create_directories("gfx");
    WriteInput(PicturePath, Data, Size);

    std::vector<unsigned char> Bytes;
    std::string Reason;
    bool Read = ReadPictureFile(PicturePath, Bytes, Reason);
    FUZZ_REQUIRE(Read == (Size <= MaxPictureFileBytes));
    if (!Read) {
        FUZZ_REQUIRE(!Reason.empty());
        return 0;
    }
    FUZZ_REQUIRE(Bytes.size() == Size && (Size == 0 || std::memcmp(Bytes.data(), Data, Size) == 0));

    Reason.clear();
    if (!CheckPictureHeader(Bytes, Reason)) {
        FUZZ_REQUIRE(!Reason.empty());
        return 0;
    }
    FUZZ_REQUIRE(Size >= 2 && Data[0] == 'B' && Data[1] == 'M');
    // SFML says why a decode fails on its error stream; the harness has no use for it.
    std::ostringstream Ignored;
    std::streambuf* Previous = sf::err().rdbuf(Ignored.rdbuf());
    sf::Image Picture;
    bool Decoded = Picture.loadFromMemory(Bytes.data(), Bytes.size());
    sf::err().rdbuf(Previous);
    if (Decoded) {
        sf::Vector2u Side = Picture.getSize();
        FUZZ_REQUIRE(Side.x >= 1 && Side.y >= 1);
        FUZZ_REQUIRE(Side.x <= MaxPictureSide && Side.y <= MaxPictureSide);
    }
    return 0;
}
