/*
 * Draws game frames into an off-screen render texture the size of the whole grid and checks one
 * colour per cell, using solid-colour images from the test support. The fixture resets game state
 * and makes the canvas, the images and a hero sprite bound to the hero texture. Frames runs frames
 * that draw nothing, while DrawnFrame draws one frame and captures it. The tests check when the
 * board and the hero are drawn relative to a push, that a missing texture leaves the clear colour,
 * and that the shipped bitmaps are tile-sized and clearly different.
 */
#include "GameDrawing.h"
#include "GameFrame.h"
#include "GameTestSupport.h"
#include "Levels.h"
#include "TestSupport.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GameDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameState();
        ASSERT_TRUE(Canvas.create(GridColumns * TileSize, GridRows * TileSize));
        MakeSolidImages(Images);
        // The sprite is bound to the fixture's own texture, which lives as long as the sprite. A
        // test that replaces the texture rebuilds the sprite.
        HeroSprite.setTexture(Images.Hero);
    }

    static void Frames(int Count)
    {
        for (int I = 0; I < Count; ++I)
            RunGameFrame(nullptr, nullptr, nullptr);
    }

    // Runs one frame drawing into the canvas, as the window would show it.
    void DrawnFrame()
    {
        RunGameFrame(&Canvas, &Images, &HeroSprite);
        Canvas.display();
        Shot = Canvas.getTexture().copyToImage();
    }

    sf::Color CellColour(int Column, int Row)
    {
        return SquareColour(Shot, Column * TileSize, Row * TileSize);
    }

    ScopedWorkFolder Folder;
    sf::RenderTexture Canvas;
    TileImages Images;
    sf::Sprite HeroSprite;
    sf::Image Shot;
};

TEST_F(GameDrawingTest, PushFrameShowsTheBoardBeforeThePushAndTheHeroAfterIt)
{
    WriteFile("lvl/push.txt", "wwwwwwwwwwwwwwwwwwww\nwhb tg   bwwwwwwwwww\n");
    WriteFile(LevelIndexPath, "lvl/push.txt\n");
    StartGame();
    // Five frames pass before any press, so that the move pacing lets the first press step.
    Frames(5);
    DrawnFrame();
    EXPECT_EQ(CellColour(0, 0), WallColour);
    EXPECT_EQ(CellColour(1, 1), HeroColour);
    EXPECT_EQ(CellColour(2, 1), BoxColour);
    EXPECT_EQ(CellColour(3, 1), BackColour);
    EXPECT_EQ(CellColour(4, 1), TargetColour);
    EXPECT_EQ(CellColour(5, 1), GoalColour);
    EXPECT_EQ(CellColour(19, 12), WallColour);

    FeedInputEvent(GameInput, KeyEvent(sf::Keyboard::Right, true));
    DrawnFrame();
    EXPECT_EQ(HeroColumn, 2);
    EXPECT_EQ(CellColour(1, 1), BackColour);
    EXPECT_EQ(CellColour(2, 1), HeroColour) << "the hero is drawn after the push";
    // The board is drawn before the push, so cell (3, 1), where the box moves, still shows floor
    // this frame.
    EXPECT_EQ(CellColour(3, 1), BackColour) << "the board is drawn before it";

    FeedInputEvent(GameInput, KeyEvent(sf::Keyboard::Right, false));
    DrawnFrame();
    EXPECT_EQ(CellColour(3, 1), BoxColour) << "the box shows one frame later";
}

TEST_F(GameDrawingTest, MissingImageLeavesTheClearColour)
{
    WriteFile("lvl/one.txt", "wwwwwwwwwwwwwwwwwwww\nwh  t  wwwwwwwwwwwww\n");
    WriteFile(LevelIndexPath, "lvl/one.txt\n");
    StartGame();
    Images.Back = sf::Texture();
    Images.Hero = sf::Texture();
    // The sprite is rebuilt on the now-empty hero texture, so the hero draws no picture.
    HeroSprite = sf::Sprite(Images.Hero);
    DrawnFrame();
    EXPECT_EQ(CellColour(1, 1), ClearColor) << "no hero picture, no floor picture";
    EXPECT_EQ(CellColour(2, 1), ClearColor);
    EXPECT_EQ(CellColour(4, 1), TargetColour);
    EXPECT_EQ(CellColour(7, 1), WallColour);
}

TEST_F(GameDrawingTest, ShippedImagesAreThirtyByThirtyAndDistinct)
{
    // The shipped pictures, loaded as the game loads them from its run folder.
    std::filesystem::create_directories("gfx");
    // The bitmaps are copied into gfx/ because LoadTileImages reads from the run folder.
    for (const char* Name : {"hero", "wall", "box", "target", "goal", "back"})
        std::filesystem::copy_file(std::string(KARTONIK_SOURCE_DIR) + "/gfx/" + Name + ".bmp",
                                   std::string("gfx/") + Name + ".bmp");
    TileImages Shipped;
    LoadTileImages(Shipped, GamePictureOrder, "kartonik");
    const sf::Texture* All[] = {&Shipped.Hero, &Shipped.Wall, &Shipped.Box,
                                &Shipped.Target, &Shipped.Goal, &Shipped.Back};
    std::vector<sf::Image> Pictures;
    for (const sf::Texture* Texture : All) {
        EXPECT_EQ(Texture->getSize(), sf::Vector2u(TileSize, TileSize));
        Pictures.push_back(Texture->copyToImage());
    }
    for (size_t A = 0; A < Pictures.size(); ++A)
        for (size_t B = A + 1; B < Pictures.size(); ++B) {
            int Different = 0;
            for (int Y = 0; Y < TileSize; ++Y)
                for (int X = 0; X < TileSize; ++X)
                    Different += Pictures[A].getPixel(X, Y) != Pictures[B].getPixel(X, Y);
            // More than a tenth of a tile's pixels must differ: with 30 by 30 tiles, over 90 of
            // the 900 pixels.
            EXPECT_GT(Different, TileSize * TileSize / 10) << A << " and " << B << " look alike";
        }
}

} // namespace
