#pragma once
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <array>
#include <cstddef>

// Both programs clear their window with this colour every frame.
const sf::Color ClearColor(100, 100, 255, 255);

// The six pictures, loaded once at start; one that fails to load stays empty and draws nothing.
struct TileImages {
    sf::Texture Hero;
    sf::Texture Wall;
    sf::Texture Box;
    sf::Texture Target;
    sf::Texture Goal;
    sf::Texture Back;
};

enum class TilePicture { Hero, Wall, Box, Target, Goal, Back };

// The order in which a program loads its six pictures; each program has its own.
using PictureOrder = std::array<TilePicture, 6>;

namespace sf { class RenderTarget; }

// Decodes a checked picture file's bytes into a texture, through SFML; tests put a failing one
// here.
extern bool (*DecodePicture)(sf::Texture& Texture, const void* Data, std::size_t Size);

// Draws a picture unscaled with its top-left corner at window pixel (X, Y), through a sprite
// that lives only for this one drawing.
void DrawPicture(sf::RenderTarget& Target, const sf::Texture& Picture, int X, int Y);

// Loads "gfx/hero.bmp" and the rest relative to the working directory in the given order,
// smoothing off. A picture that is refused (see PictureFile.h) or fails to load stays empty,
// and one line on stderr, starting with ProgramName, names it and says why; the program goes
// on without it.
void LoadTileImages(TileImages& Images, const PictureOrder& Order, const char* ProgramName);
