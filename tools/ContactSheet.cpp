// Draws the whole level pack on one picture, each level at half size with its number and
// pushes under it: contactsheet TABLE OUTPUT.png, run where the table's level paths and gfx/
// resolve (the source tree). TABLE is the pack's figures, one level a line as the tests read it.
#include "GameState.h"
#include "Levels.h"
#include "PackFigures.h"

#include <SFML/Graphics/Image.hpp>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Each thumbnail pixel averages a Scale x Scale block of a tile picture, so a tile of TileSize
// pixels shrinks to Thumb pixels across.
constexpr int Scale = 2;
constexpr int Thumb = TileSize / Scale;
constexpr int SheetColumns = 5;
constexpr int Margin = 12;
constexpr int GlyphWidth = 3;
constexpr int GlyphHeight = 5;
constexpr int GlyphScale = 2;
constexpr int CaptionGap = 6;
// Room under each thumbnail for one line of text: 5 glyph rows at double size make 10 pixels, plus
// a 6-pixel gap above and below, 22 in all.
constexpr int CaptionHeight = GlyphHeight * GlyphScale + 2 * CaptionGap;
const sf::Color SheetColour(40, 36, 34);
const sf::Color CaptionColour(236, 228, 212);

// A tiny font of our own: three columns by five rows, '#' for ink.
struct Glyph {
    char Letter;
    const char* Rows[GlyphHeight];
};
// Holds only the characters the captions use: the digits, the letters of "PUSHES", '.', '<' and
// '='. Any other character, such as the space, finds no glyph and is left blank.
const Glyph Font[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'P', {"##.", "#.#", "##.", "#..", "#.."}}, {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'.', {"...", "...", "...", "...", ".#."}},
    {'<', {"..#", ".#.", "#..", ".#.", "..#"}}, {'=', {"...", "###", "...", "###", "..."}},
};

// Writes Text left to right from (X, Y). Each character is looked up in Font, and every '#' is
// inked as a GlyphScale square of CaptionColour.
void DrawText(sf::Image& Sheet, int X, int Y, const std::string& Text)
{
    for (char Letter : Text) {
        for (const Glyph& Shape : Font) {
            if (Shape.Letter != Letter)
                continue;
            for (int Row = 0; Row < GlyphHeight; ++Row)
                for (int Column = 0; Column < GlyphWidth; ++Column)
                    if (Shape.Rows[Row][Column] == '#')
                        for (int Dy = 0; Dy < GlyphScale; ++Dy)
                            for (int Dx = 0; Dx < GlyphScale; ++Dx)
                                Sheet.setPixel(X + Column * GlyphScale + Dx,
                                               Y + Row * GlyphScale + Dy, CaptionColour);
        }
        // Moves on by 8 pixels, three glyph columns and one blank column, even when the character
        // had no glyph, so a space still opens a gap.
        X += (GlyphWidth + 1) * GlyphScale;
    }
}

// Each Scale x Scale block of the picture becomes one pixel, their average.
void DrawHalfSize(sf::Image& Sheet, int X, int Y, const sf::Image& Picture)
{
    // Reads Picture up to pixel Thumb * Scale - 1 in each direction, so every tile picture must be
    // at least that large.
    for (int Row = 0; Row < Thumb; ++Row)
        for (int Column = 0; Column < Thumb; ++Column) {
            int Sum[3] = {0, 0, 0};
            for (int Dy = 0; Dy < Scale; ++Dy)
                for (int Dx = 0; Dx < Scale; ++Dx) {
                    sf::Color Pixel = Picture.getPixel(Column * Scale + Dx, Row * Scale + Dy);
                    Sum[0] += Pixel.r;
                    Sum[1] += Pixel.g;
                    Sum[2] += Pixel.b;
                }
            // Adding half of Count before the integer division rounds to the nearest value: a
            // block summing to 10 gives (10 + 2) / 4 = 3.
            int Count = Scale * Scale;
            Sheet.setPixel(X + Column, Y + Row,
                           sf::Color(static_cast<sf::Uint8>((Sum[0] + Count / 2) / Count),
                                     static_cast<sf::Uint8>((Sum[1] + Count / 2) / Count),
                                     static_cast<sf::Uint8>((Sum[2] + Count / 2) / Count)));
        }
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount != 3) {
        std::cerr << "Usage: contactsheet TABLE OUTPUT.png\n";
        return 2;
    }
    std::vector<PackRow> Entries;
    // An empty table ends the run with 2, the same as an unreadable one.
    if (!ReadPackTable(Arguments[1], Entries) || Entries.empty()) {
        std::cerr << "contactsheet: cannot read the levels of \"" << Arguments[1] << "\"\n";
        return 2;
    }
    // The order lets a board code index Pictures directly; the hero uses the last entry and floor
    // uses "back".
    const char* Names[] = {"wall", "box", "target", "goal", "back", "hero"};
    sf::Image Pictures[6];
    for (int Kind = 0; Kind < 6; ++Kind)
        if (!Pictures[Kind].loadFromFile(std::string("gfx/") + Names[Kind] + ".bmp"))
            return 2;
    sf::Image& Hero = Pictures[5];

    // The division rounds up: 12 levels fill (12 + 4) / 5 = 3 rows, and the last row has three
    // empty cells.
    int Rows = (static_cast<int>(Entries.size()) + SheetColumns - 1) / SheetColumns;
    int CellWidth = GridColumns * Thumb, CellHeight = GridRows * Thumb + CaptionHeight;
    sf::Image Sheet;
    Sheet.create(SheetColumns * (CellWidth + Margin) + Margin,
                 Rows * (CellHeight + Margin) + Margin, SheetColour);
    // For example, the third level with 41 pushes and Fewest "no" is captioned "3.  <=41 PUSHES".
    for (size_t Number = 0; Number < Entries.size(); ++Number) {
        // Number 7, the eighth level, lands in column 2 of row 1, at Left = 12 + 2 * (CellWidth +
        // 12).
        int Left = Margin + static_cast<int>(Number % SheetColumns) * (CellWidth + Margin);
        int Top = Margin + static_cast<int>(Number / SheetColumns) * (CellHeight + Margin);
        // The state is reset before every load. A load that sets LastFailedLevel stops the program
        // with 2 before anything is saved.
        ResetGameState();
        LoadLevel(Entries[Number].Path);
        if (LastFailedLevel)
            return 2;
        for (int Column = 0; Column < GridColumns; ++Column)
            for (int Row = 0; Row < GridRows; ++Row) {
                // The hero's cell shows the hero whatever its code. Any code other than Floor must
                // lie from 0 to 5 to index Pictures.
                int32_t Code = Board[CellIndex(Column, Row)];
                const sf::Image& Picture = Column == HeroColumn && Row == HeroRow ? Hero
                                           : Code == GameTile::Floor ? Pictures[4]
                                                                     : Pictures[Code];
                DrawHalfSize(Sheet, Left + Column * Thumb, Top + Row * Thumb, Picture);
            }
        // "<=" marks pushes that are a solution's, not proven fewest.
        DrawText(Sheet, Left, Top + GridRows * Thumb + CaptionGap,
                 std::to_string(Number + 1) + ".  " + (Entries[Number].Fewest != "no" ? "" : "<=") +
                     std::to_string(Entries[Number].Pushes) + " PUSHES");
    }
    // SFML picks the file format from the extension of the name given.
    if (!Sheet.saveToFile(Arguments[2])) {
        std::cerr << "contactsheet: cannot write \"" << Arguments[2] << "\"\n";
        return 2;
    }
    return 0;
}
