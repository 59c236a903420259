/*
 * Drawing calls for the game window: the order its tile pictures are loaded in, the picture for a
 * board code, and clearing and drawing the board and hero.
 */
#pragma once
#include "TileImages.h"
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>

constexpr PictureOrder GamePictureOrder{TilePicture::Hero, TilePicture::Wall, TilePicture::Box,
                                       TilePicture::Target, TilePicture::Goal, TilePicture::Back};

const sf::Texture& GameTileImage(const TileImages& Images, int32_t Code);
void ClearGameWindow(sf::RenderTarget& Target);
void DrawBoard(sf::RenderTarget& Target, const TileImages& Images);
void DrawHero(sf::RenderTarget& Target, sf::Sprite& HeroSprite);
