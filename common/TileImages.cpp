#include "TileImages.h"
#include "PictureFile.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Err.hpp>

#include <algorithm>
#include <iostream>
#include <new>
#include <sstream>
#include <vector>

void DrawPicture(sf::RenderTarget& Target, const sf::Texture& Picture, int X, int Y)
{
    sf::Sprite Sprite(Picture);
    Sprite.setPosition(static_cast<float>(X), static_cast<float>(Y));
    Target.draw(Sprite);
}

struct PictureFile {
    sf::Texture TileImages::*Texture;
    const char* Path;
};

// In the order of TilePicture.
static const PictureFile PictureFiles[] = {
    {&TileImages::Hero, "gfx/hero.bmp"},     {&TileImages::Wall, "gfx/wall.bmp"},
    {&TileImages::Box, "gfx/box.bmp"},       {&TileImages::Target, "gfx/target.bmp"},
    {&TileImages::Goal, "gfx/goal.bmp"},     {&TileImages::Back, "gfx/back.bmp"},
};

// SFML's own reason for a failed load, taken from what it wrote to sf::err(): the text after
// "Reason: " if there is one, else its first line.
static std::string SfmlReason(const std::string& Written)
{
    std::string Reason = Written;
    std::string::size_type Start = Reason.find("Reason: ");
    if (Start != std::string::npos)
        Reason.erase(0, Start + 8);
    Reason.erase(std::min(Reason.find('\n'), Reason.size()));
    return Reason.empty() ? "SFML cannot read it" : Reason;
}

static bool DecodeWithSfml(sf::Texture& Texture, const void* Data, std::size_t Size)
{
    return Texture.loadFromMemory(Data, Size);
}

bool (*DecodePicture)(sf::Texture& Texture, const void* Data, std::size_t Size) = DecodeWithSfml;

// Loads one picture; on failure gives the reason and leaves the texture empty. The file is read
// and its header checked here, so that SFML only ever decodes a small picture; its messages
// are caught, so that each failure makes one line of ours and no other.
static bool LoadPicture(sf::Texture& Texture, const char* Path, std::string& Reason)
{
    std::vector<unsigned char> Bytes;
    if (!ReadPictureFile(Path, Bytes, Reason) || !CheckPictureHeader(Bytes, Reason))
        return false;
    std::ostringstream Written;
    std::streambuf* Previous = sf::err().rdbuf(Written.rdbuf());
    bool Loaded = false;
    try {
        Loaded = DecodePicture(Texture, Bytes.data(), Bytes.size());
        Reason = SfmlReason(Written.str());
    } catch (const std::bad_alloc&) {
        Reason = "out of memory";
    }
    sf::err().rdbuf(Previous);
    if (!Loaded)
        Texture = sf::Texture();
    return Loaded;
}

void LoadTileImages(TileImages& Images, const PictureOrder& Order, const char* ProgramName)
{
    for (TilePicture Picture : Order) {
        const PictureFile& File = PictureFiles[static_cast<int>(Picture)];
        sf::Texture& Texture = Images.*File.Texture;
        std::string Reason;
        if (!LoadPicture(Texture, File.Path, Reason))
            std::cerr << ProgramName << ": cannot load picture \"" << File.Path << "\": " << Reason
                      << '\n';
        Texture.setSmooth(false);
    }
}
