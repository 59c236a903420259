// The collection reader on any file, then its writer and the reader again: every level taken
// comes back taken and unchanged, with the same board, hero's area and targets, at most moved
// on the board. Each level taken is a level the game can play from its start, and the labels
// of all levels print safely.
#include "Board.h"
#include "CollectionFile.h"
#include "FuzzSupport.h"
#include "GameState.h"
#include "HeroArea.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr const char* CollectionPath = "levels.txt";

std::vector<std::string> LinesOf(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);)
        Lines.push_back(Line);
    return Lines;
}

bool IsOnEdge(int Column, int Row)
{
    return Column == 0 || Row == 0 || Column == GridColumns - 1 || Row == GridRows - 1;
}

void CheckPlayable(const CollectionLevel& Level)
{
    FUZZ_REQUIRE(IsOnGrid(Level.HeroColumn, Level.HeroRow));
    FUZZ_REQUIRE(Level.Grid[CellIndex(Level.HeroColumn, Level.HeroRow)] == GameTile::Floor);
    FUZZ_REQUIRE(Level.Width > 0 && Level.Height > 0);
    std::vector<bool> Area = HeroArea(Level.Grid, Level.HeroColumn, Level.HeroRow);
    for (int Column = 0; Column < GridColumns; ++Column)
        for (int Row = 0; Row < GridRows; ++Row)
            FUZZ_REQUIRE(!(Area[CellIndex(Column, Row)] && IsOnEdge(Column, Row)));
    auto Count = [&Level](int32_t Code) {
        return std::count(Level.Grid.begin(), Level.Grid.end(), Code);
    };
    FUZZ_REQUIRE(Count(GameTile::Target) > 0);
    FUZZ_REQUIRE(Count(GameTile::Box) >= Count(GameTile::Target));
}

// The cell of After that stands where Before's cell (Column, Row) moved; off the board, wall.
int32_t MovedCell(const CollectionLevel& After, int Dx, int Dy, int Column, int Row)
{
    return GameCellAt(After.Grid, Column + Dx, Row + Dy);
}

void CheckSameMoved(const CollectionLevel& Before, const CollectionLevel& After)
{
    int Dx = After.HeroColumn - Before.HeroColumn, Dy = After.HeroRow - Before.HeroRow;
    std::vector<bool> BeforeArea = HeroArea(Before.Grid, Before.HeroColumn, Before.HeroRow);
    std::vector<bool> AfterArea = HeroArea(After.Grid, After.HeroColumn, After.HeroRow);
    for (int Column = -GridColumns; Column < 2 * GridColumns; ++Column)
        for (int Row = -GridRows; Row < 2 * GridRows; ++Row) {
            bool BeforeOn = IsOnGrid(Column, Row), AfterOn = IsOnGrid(Column + Dx, Row + Dy);
            if (!BeforeOn && !AfterOn)
                continue;
            FUZZ_REQUIRE(MovedCell(After, Dx, Dy, Column, Row) ==
                         GameCellAt(Before.Grid, Column, Row));
            bool InBefore = BeforeOn && BeforeArea[CellIndex(Column, Row)];
            bool InAfter = AfterOn && AfterArea[CellIndex(Column + Dx, Row + Dy)];
            FUZZ_REQUIRE(InBefore == InAfter);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    PrivateFolder Folder;
    WriteInput(CollectionPath, Data, Size);
    std::vector<CollectionLevel> Levels;
    std::string Failure;
    bool Read = ReadCollectionFile(CollectionPath, Levels, Failure);
    FUZZ_REQUIRE(Read != Levels.empty());
    FUZZ_REQUIRE(Read || !Failure.empty());
    for (size_t Index = 0; Index < Levels.size(); ++Index) {
        const CollectionLevel& Level = Levels[Index];
        FUZZ_REQUIRE(Level.Number == static_cast<int>(Index) + 1);
        FUZZ_REQUIRE(Level.Taken == Level.Skipped.empty());
        FUZZ_REQUIRE(IsSafeMessage(LevelLabel(Level) + ": " + Level.Skipped));
        if (!Level.Taken)
            continue;
        CheckPlayable(Level);
        std::string Text =
            CollectionLevelText(Level.Grid, Level.HeroColumn, Level.HeroRow, Level.Title);
        std::vector<CollectionLevel> Back = ReadCollectionLines(LinesOf(Text));
        FUZZ_REQUIRE(Back.size() == 1);
        FUZZ_REQUIRE(Back[0].Taken);
        FUZZ_REQUIRE(Back[0].Changes.empty());
        FUZZ_REQUIRE(Back[0].Title == OneLineTitle(Level.Title));
        CheckSameMoved(Level, Back[0]);
    }
    return 0;
}
