/*
 * Renders editor frames into an off-screen SFML render texture and samples squares of pixels to
 * check what each frame shows: the brush preview in the strip above the grid, and the grid cells.
 * Each test resets the shared editor state and grid and uses solid-colour tile images, so every
 * tile kind has one colour to compare. It checks that a brush change and a level load are both
 * visible in the very frame that handles them.
 */
#include "EditorFrame.h"
#include "EditorState.h"
#include "Painting.h"
#include "TestSupport.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace {

TEST(EditorDrawingTest, BrushPreviewAndPaintedCellShowInTheSameFrame)
{
    ResetEditorState();
    InitEditorGrid();
    TileImages Images;
    MakeSolidImages(Images);
    sf::RenderTexture Canvas;
    // Taller than the window, to show row 12 too.
    ASSERT_TRUE(Canvas.create(EditorWidth, GridTop + GridRows * TileSize));
    // display() must come before copyToImage so that the texture holds the finished drawing; the
    // returned image is a copy that later frames do not change.
    auto DrawnFrame = [&] {
        RunEditorFrame(&Canvas, &Images);
        Canvas.display();
        return Canvas.getTexture().copyToImage();
    };

    sf::Image Shot = DrawnFrame();
    // The point (285, 15) lies in the strip above the grid where the brush preview is drawn, and a
    // fresh state shows the wall brush.
    EXPECT_EQ(SquareColour(Shot, 285, 15), WallColour);
    EXPECT_EQ(SquareColour(Shot, 0, 0), ClearColor);
    EXPECT_EQ(SquareColour(Shot, 0, GridTop), BackColour);
    // Cell (19, 12) is the last column of the last row, and it exists only in this taller canvas.
    EXPECT_EQ(SquareColour(Shot, 19 * TileSize, GridTop + 12 * TileSize), BackColour);

    FeedInputEvent(EditorInput, KeyEvent(sf::Keyboard::Num4, true));
    // The click lands at pixel (151, 151): column 151 / 30 = 5 and row (151 - 60) / 30 = 3, which
    // is the cell checked below.
    FeedInputEvent(EditorInput, ButtonEvent(sf::Mouse::Left, true, 5 * 30 + 1, 60 + 3 * 30 + 1));
    Shot = DrawnFrame();
    EXPECT_EQ(SquareColour(Shot, 285, 15), HeroColour);
    EXPECT_EQ(SquareColour(Shot, 5 * TileSize, GridTop + 3 * TileSize), WallColour)
        << "painted with the brush of this frame's start, shown at once";
    // The next frame starts with the hero brush chosen by Num4, so the held button repaints the
    // cell.
    Shot = DrawnFrame();
    EXPECT_EQ(SquareColour(Shot, 5 * TileSize, GridTop + 3 * TileSize), HeroColour);
}

TEST(EditorDrawingTest, LevelLoadedByLIsDrawnInTheSameFrame)
{
    ScopedWorkFolder Folder;
    ResetEditorState();
    InitEditorGrid();
    TileImages Images;
    MakeSolidImages(Images);
    sf::RenderTexture Canvas;
    ASSERT_TRUE(Canvas.create(EditorWidth, EditorHeight));
    // Row 0 reads "wb" and row 1 " thg". The rest of each row keeps the floor that InitEditorGrid
    // set, as the Expected table shows.
    WriteFile("save.txt", "wb\n thg\n");
    // L is fed before the frame, so the load happens within the same frame that draws.
    FeedInputEvent(EditorInput, KeyEvent(sf::Keyboard::L, true));
    RunEditorFrame(&Canvas, &Images);
    Canvas.display();
    sf::Image Shot = Canvas.getTexture().copyToImage();
    struct Cell {
        int X, Y;
        sf::Color Colour;
    };
    const Cell Expected[] = {{0, 60, WallColour},   {30, 60, BoxColour},    {60, 60, BackColour},
                             {0, 90, BackColour},   {30, 90, TargetColour}, {60, 90, HeroColour},
                             {90, 90, GoalColour}};
    for (const Cell& C : Expected)
        EXPECT_EQ(SquareColour(Shot, C.X, C.Y), C.Colour) << C.X << "," << C.Y;
}

} // namespace
