#include "Generator.h"
#include "GameState.h"

#include <algorithm>
#include <vector>

namespace {

struct Offset {
    int Dx;
    int Dy;
};

// Wall pieces set inside a room: pillars, short bars, corners and blocks.
const std::vector<std::vector<Offset>> Pieces = {
    {{0, 0}},
    {{0, 0}, {1, 0}},
    {{0, 0}, {0, 1}},
    {{0, 0}, {1, 0}, {2, 0}},
    {{0, 0}, {0, 1}, {0, 2}},
    {{0, 0}, {1, 0}, {0, 1}},
    {{0, 0}, {1, 0}, {1, 1}},
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
};

const Offset Sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The shortest corridor along a room's edge, the longest entrance to a goal room, and the
// narrowest main room beside it.
constexpr int MinCorridor = 4;
constexpr int MaxEntrance = 5;
constexpr int MinMainWidth = 6;

// A room's squares, row by row: true for floor.
struct Plan {
    int Width;
    int Height;
    std::vector<bool> Floor;

    bool IsFloor(int X, int Y) const
    {
        return X >= 0 && X < Width && Y >= 0 && Y < Height && Floor[Y * Width + X];
    }
    void SetWall(int X, int Y)
    {
        if (X >= 0 && X < Width && Y >= 0 && Y < Height)
            Floor[Y * Width + X] = false;
    }
    int WallSides(int X, int Y) const
    {
        int Walls = 0;
        for (const Offset& Side : Sides)
            Walls += !IsFloor(X + Side.Dx, Y + Side.Dy);
        return Walls;
    }
};

// A square closed on three sides is a pocket no box can use: wall it up, and the squares that
// then become pockets too.
void FillDeadEnds(Plan& Room)
{
    for (bool Changed = true; Changed;) {
        Changed = false;
        for (int Y = 0; Y < Room.Height; ++Y)
            for (int X = 0; X < Room.Width; ++X)
                if (Room.IsFloor(X, Y) && Room.WallSides(X, Y) >= 3) {
                    Room.SetWall(X, Y);
                    Changed = true;
                }
    }
}

void KeepLargestPart(Plan& Room)
{
    std::vector<int> Part(Room.Floor.size(), -1);
    std::vector<int> Sizes;
    for (int Start = 0; Start < static_cast<int>(Room.Floor.size()); ++Start) {
        if (!Room.Floor[Start] || Part[Start] >= 0)
            continue;
        int Number = static_cast<int>(Sizes.size());
        std::vector<int> Pending{Start};
        Part[Start] = Number;
        int Size = 0;
        while (!Pending.empty()) {
            int At = Pending.back();
            Pending.pop_back();
            ++Size;
            for (const Offset& Side : Sides) {
                int X = At % Room.Width + Side.Dx, Y = At / Room.Width + Side.Dy;
                if (Room.IsFloor(X, Y) && Part[Y * Room.Width + X] < 0) {
                    Part[Y * Room.Width + X] = Number;
                    Pending.push_back(Y * Room.Width + X);
                }
            }
        }
        Sizes.push_back(Size);
    }
    int Largest = static_cast<int>(std::max_element(Sizes.begin(), Sizes.end()) - Sizes.begin());
    for (size_t At = 0; At < Room.Floor.size(); ++At)
        Room.Floor[At] = Room.Floor[At] && Part[At] == Largest;
}

// The rooms' outline, notched, and its inside set with pillars and short walls; with Corridor,
// a wall along the top or bottom edge leaves a one-wide corridor between it and the edge.
Plan CarvePlan(Random& Rng, int Width, int Height, bool Corridor)
{
    Plan Room{Width, Height, std::vector<bool>(Width * Height, true)};
    // Half the rooms are mirror images of themselves left to right, as a designer often draws.
    bool Mirrored = RandomBelow(Rng, 2) == 0;
    auto Wall = [&](int X, int Y) {
        Room.SetWall(X, Y);
        if (Mirrored)
            Room.SetWall(Width - 1 - X, Y);
    };

    int Notches = RandomBelow(Rng, 4);
    for (int Notch = 0; Notch < Notches; ++Notch) {
        int NotchWidth = 1 + RandomBelow(Rng, std::max(1, Width / 3));
        int NotchHeight = 1 + RandomBelow(Rng, std::max(1, Height / 3));
        bool Right = RandomBelow(Rng, 2), Bottom = RandomBelow(Rng, 2);
        for (int Y = 0; Y < NotchHeight; ++Y)
            for (int X = 0; X < NotchWidth; ++X)
                Wall(Right ? Width - 1 - X : X, Bottom ? Height - 1 - Y : Y);
    }

    int Area = Width * Height;
    int PieceCount = Area / (9 + RandomBelow(Rng, 8));
    for (int Piece = 0; Piece < PieceCount; ++Piece) {
        const std::vector<Offset>& Shape = Pieces[RandomBelow(Rng, static_cast<int>(Pieces.size()))];
        int X = RandomBelow(Rng, Width), Y = RandomBelow(Rng, Height);
        for (const Offset& Part : Shape)
            Wall(X + Part.Dx, Y + Part.Dy);
    }

    if (Corridor && Width >= MinCorridor + 2 && Height >= 4) {
        int Length = MinCorridor + RandomBelow(Rng, Width - MinCorridor - 1);
        int Start = 1 + RandomBelow(Rng, Width - Length - 1);
        bool Bottom = RandomBelow(Rng, 2);
        for (int X = Start; X < Start + Length; ++X) {
            Room.Floor[(Bottom ? Height - 1 : 0) * Width + X] = true;
            Room.SetWall(X, Bottom ? Height - 2 : 1);
        }
    }

    FillDeadEnds(Room);
    KeepLargestPart(Room);
    return Room;
}

// The plan in the middle of the board, Target where Targets says so.
LevelGrid PlaceOnBoard(const Plan& Room, const std::vector<bool>& Targets)
{
    LevelGrid Grid;
    Grid.fill(GameTile::Wall);
    int Left = (GridColumns - Room.Width) / 2, Top = (GridRows - Room.Height) / 2;
    for (int Y = 0; Y < Room.Height; ++Y)
        for (int X = 0; X < Room.Width; ++X)
            if (Room.IsFloor(X, Y))
                Grid[CellIndex(Left + X, Top + Y)] =
                    Targets[Y * Room.Width + X] ? GameTile::Target : GameTile::Floor;
    return Grid;
}

} // namespace

LevelGrid CarveRoom(Random& Rng, int Width, int Height)
{
    Width = std::clamp(Width, 3, GridColumns - 2);
    Height = std::clamp(Height, 3, GridRows - 2);
    Plan Room = CarvePlan(Rng, Width, Height, false);
    return PlaceOnBoard(Room, std::vector<bool>(Room.Floor.size(), false));
}

bool CarveGoalRoom(Random& Rng, int Width, int Height, int Targets, LevelGrid& Grid)
{
    Width = std::clamp(Width, 3, GridColumns - 2);
    Height = std::clamp(Height, 3, GridRows - 2);
    // A goal room of two rows or more, with a few squares more than targets so that the boxes
    // can be turned in it, and no wider than a third of the whole if rows allow.
    int GoalHeight = std::min(Height, 2 + RandomBelow(Rng, 4));
    int GoalSquares = Targets + 2 + RandomBelow(Rng, Targets / 4 + 1);
    while (GoalHeight < Height && (GoalSquares + GoalHeight - 1) / GoalHeight > Width / 3)
        ++GoalHeight;
    int GoalWidth = (GoalSquares + GoalHeight - 1) / GoalHeight;
    int Slack = Width - GoalWidth - MinMainWidth;
    if (Slack < 1)
        return false;
    int Entrance = 1 + RandomBelow(Rng, std::min(MaxEntrance, Slack));
    int MainWidth = Width - GoalWidth - Entrance;
    Plan Main = CarvePlan(Rng, MainWidth, Height, RandomBelow(Rng, 2) == 0);
    // The door faces a row that has floor in the main room.
    std::vector<int> Rows;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < MainWidth && (Rows.empty() || Rows.back() != Y); ++X)
            if (Main.IsFloor(X, Y))
                Rows.push_back(Y);
    if (Rows.empty())
        return false;
    int Door = Rows[RandomBelow(Rng, static_cast<int>(Rows.size()))];
    int GoalTop = std::clamp(Door - RandomBelow(Rng, GoalHeight), 0, Height - GoalHeight);

    Plan Whole{Width, Height, std::vector<bool>(Width * Height, false)};
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < MainWidth; ++X)
            Whole.Floor[Y * Width + GoalWidth + Entrance + X] = Main.IsFloor(X, Y);
    std::vector<int> GoalCells;
    for (int Y = GoalTop; Y < GoalTop + GoalHeight; ++Y)
        for (int X = 0; X < GoalWidth; ++X) {
            Whole.Floor[Y * Width + X] = true;
            GoalCells.push_back(Y * Width + X);
        }
    // The entrance runs on into the main room up to its first floor.
    for (int X = GoalWidth; X < GoalWidth + Entrance || !Whole.IsFloor(X, Door); ++X)
        Whole.Floor[Door * Width + X] = true;

    std::vector<bool> IsTarget(Whole.Floor.size(), false);
    for (int Placed = 0; Placed < Targets; ++Placed) {
        int Pick = RandomBelow(Rng, static_cast<int>(GoalCells.size()));
        IsTarget[GoalCells[Pick]] = true;
        GoalCells.erase(GoalCells.begin() + Pick);
    }
    if (RandomBelow(Rng, 2) == 0) {
        auto Mirror = [&](std::vector<bool>& Squares) {
            for (int Y = 0; Y < Height; ++Y)
                std::reverse(Squares.begin() + Y * Width, Squares.begin() + (Y + 1) * Width);
        };
        Mirror(Whole.Floor);
        Mirror(IsTarget);
    }
    Grid = PlaceOnBoard(Whole, IsTarget);
    return true;
}
