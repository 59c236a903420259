/*
 * Measures and reshapes the room a hero stands in. AreaBounds boxes the hero's area; that box
 * gives the room size and frames CanonicalForm, a text that comes out the same for rooms that
 * differ only by turning or mirroring. TrimDeadFloor replays a level's solution to find squares it
 * never touches, then walls up dead-end floor among them. GoalRoomArea finds the smallest part of
 * the area that one shut square can cut off while holding every target.
 */
#include "Generator.h"
#include "Board.h"
#include "GameState.h"
#include "Levels.h"
#include "Solver.h"
#include "SolverBoard.h"

#include <algorithm>
#include <cctype>

namespace {

const int SideSteps[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Starts inverted so the first cell found sets every edge; an area with no cells leaves Right
// below Left and Bottom above Top, giving a width and height of zero or less.
struct Bounds {
    int Left = GridColumns;
    int Top = GridRows;
    int Right = -1;
    int Bottom = -1;
};

Bounds AreaBounds(const std::vector<bool>& Area)
{
    Bounds Box;
    for (int Column = 0; Column < GridColumns; ++Column)
        for (int Row = 0; Row < GridRows; ++Row)
            if (Area[CellIndex(Column, Row)]) {
                Box.Left = std::min(Box.Left, Column);
                Box.Right = std::max(Box.Right, Column);
                Box.Top = std::min(Box.Top, Row);
                Box.Bottom = std::max(Box.Bottom, Row);
            }
    return Box;
}

// Counts how many of the four side neighbours GameCellAt reports as wall.
int WallSides(const LevelGrid& Grid, int Column, int Row)
{
    int Walls = 0;
    for (const auto& Side : SideSteps)
        Walls += GameCellAt(Grid, Column + Side[0], Row + Side[1]) == GameTile::Wall;
    return Walls;
}

} // namespace

void RoomSize(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow, int& Width, int& Height)
{
    Bounds Box = AreaBounds(HeroArea(Grid, HeroColumn, HeroRow));
    Width = std::max(0, Box.Right - Box.Left + 1);
    Height = std::max(0, Box.Bottom - Box.Top + 1);
}

std::string CanonicalForm(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow)
{
    std::vector<bool> Area = HeroArea(Grid, HeroColumn, HeroRow);
    Bounds Box = AreaBounds(Area);
    int Width = Box.Right - Box.Left + 1, Height = Box.Bottom - Box.Top + 1;
    // An empty area gives an empty text.
    if (Width <= 0)
        return std::string();
    auto At = [&](int X, int Y) {
        int Cell = CellIndex(Box.Left + X, Box.Top + Y);
        // Squares outside the hero's area read as 'w', so unreachable tiles inside the box do not
        // change the text.
        return Area[Cell] ? LevelFileCharacter(Grid[Cell]) : 'w';
    };
    std::string Best;
    // The eight images: four turns, each with and without a mirror.
    for (int Image = 0; Image < 8; ++Image) {
        bool Swap = Image & 1, FlipX = Image & 2, FlipY = Image & 4;
        int ImageWidth = Swap ? Height : Width, ImageHeight = Swap ? Width : Height;
        // The size prefix keeps images of different shapes apart, and the smallest text of the
        // eight wins, so every orientation of one room yields the same result.
        std::string Text = std::to_string(ImageWidth) + "x" + std::to_string(ImageHeight) + ":";
        for (int Y = 0; Y < ImageHeight; ++Y)
            for (int X = 0; X < ImageWidth; ++X) {
                int SourceX = Swap ? Y : X, SourceY = Swap ? X : Y;
                // Mirroring works on source coordinates after the swap, so it uses the unswapped
                // Width and Height; e.g. Width 3, Height 2, Swap and FlipX map image (X 1, Y 0) to
                // source (2, 1).
                if (FlipX)
                    SourceX = Width - 1 - SourceX;
                if (FlipY)
                    SourceY = Height - 1 - SourceY;
                Text += At(SourceX, SourceY);
            }
        if (Best.empty() || Text < Best)
            Best = Text;
    }
    return Best;
}

void TrimDeadFloor(PulledLevel& Level)
{
    std::vector<bool> Used(GridCells, false);
    LevelGrid Played = Level.Grid;
    int32_t Column = Level.HeroColumn, Row = Level.HeroRow;
    // Marks the hero's square and every box or goal square; it runs once before the first move and
    // after each letter, letters without a direction included.
    auto MarkUsed = [&]() {
        Used[CellIndex(Column, Row)] = true;
        for (int Cell = 0; Cell < GridCells; ++Cell)
            if (Played[Cell] == GameTile::Box || Played[Cell] == GameTile::Goal)
                Used[Cell] = true;
    };
    MarkUsed();
    for (char Letter : Level.Solution) {
        if (const Direction* Way = DirectionOfLetter(Letter))
            MoveOnGrid(Played, Column, Row, Way->Dx, Way->Dy);
        MarkUsed();
    }
    // Repeats until a pass walls nothing, since walling a dead end can turn its neighbour into
    // one; the outer ring is never touched and only plain floor is walled.
    for (bool Changed = true; Changed;) {
        Changed = false;
        for (int Column = 1; Column < GridColumns - 1; ++Column)
            for (int Row = 1; Row < GridRows - 1; ++Row) {
                int Cell = CellIndex(Column, Row);
                if (Level.Grid[Cell] == GameTile::Floor && !Used[Cell] &&
                    WallSides(Level.Grid, Column, Row) >= 3) {
                    Level.Grid[Cell] = GameTile::Wall;
                    Changed = true;
                }
            }
    }
}

std::vector<bool> GoalRoomArea(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow)
{
    std::vector<bool> Area = HeroArea(Grid, HeroColumn, HeroRow), Smallest;
    auto IsTarget = [&](int Cell) {
        return Grid[Cell] == GameTile::Target || Grid[Cell] == GameTile::Goal;
    };
    // Each area square that is neither a target nor the hero's is tried as a door: walling it and
    // refilling from the hero leaves out the squares behind it.
    for (int Door = 0; Door < GridCells; ++Door) {
        if (!Area[Door] || IsTarget(Door) || Door == CellIndex(HeroColumn, HeroRow))
            continue;
        LevelGrid Shut = Grid;
        Shut[Door] = GameTile::Wall;
        std::vector<bool> Outside = HeroArea(Shut, HeroColumn, HeroRow);
        std::vector<bool> Behind(GridCells, false);
        bool TargetOutside = false;
        for (int Cell = 0; Cell < GridCells; ++Cell) {
            Behind[Cell] = Area[Cell] && !Outside[Cell] && Cell != Door;
            TargetOutside = TargetOutside || (Outside[Cell] && IsTarget(Cell));
        }
        // A door counts only when no target stays on the hero's side; the smallest cut-off area
        // wins, the first door found on ties.
        if (!TargetOutside && (Smallest.empty() || std::count(Behind.begin(), Behind.end(), true) <
                                                       std::count(Smallest.begin(), Smallest.end(), true)))
            Smallest = Behind;
    }
    // All false when no door counts.
    return Smallest.empty() ? std::vector<bool>(GridCells, false) : Smallest;
}
