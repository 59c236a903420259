// The game's LoadLevel on any file: the board and the hero exactly as the reading rules give
// them, rows without a line left alone, the same again on a restart, and moves that keep the
// hero on the board whatever the level holds.
#include "Board.h"
#include "FuzzSupport.h"
#include "GameState.h"
#include "Levels.h"

#include <algorithm>

namespace {

constexpr const char* LevelPath = "level.txt";
// What the board held before: a mix of codes, so that a row written or skipped wrongly shows.
const int32_t EarlierCodes[] = {GameTile::Wall, GameTile::Box, GameTile::Floor, GameTile::Goal,
                                GameTile::Target, GameTile::Wall, GameTile::Floor};
constexpr int32_t EarlierColumn = 7;
constexpr int32_t EarlierRow = 5;
// Enough steps to cross the board and push boxes into walls and edges.
const int32_t Steps[][2] = {{1, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0, -1}, {-1, 0}, {0, 1}};
constexpr int Rounds = 6;

// The tile letters in the order of their codes; every other byte reads as Floor.
constexpr const char* CodeLetters = "wbtg";
static_assert(GameTile::Floor == NotALetter);

int32_t TileFor(char Byte)
{
    return LetterCode(Byte, CodeLetters);
}

bool IsGameTile(int32_t Code)
{
    return Code == GameTile::Wall || Code == GameTile::Box || Code == GameTile::Target ||
           Code == GameTile::Goal || Code == GameTile::Floor;
}

long CountOf(int32_t Code)
{
    return std::count(Board.begin(), Board.end(), Code);
}

void SetEarlierLevel()
{
    ResetGameState();
    for (int Cell = 0; Cell < GridCells; ++Cell)
        Board[Cell] = EarlierCodes[Cell % std::size(EarlierCodes)];
    HeroColumn = EarlierColumn;
    HeroRow = EarlierRow;
    SolvedDelay = 0;
    MovePacing = MovePacingThreshold + 1;
    LevelPosition = 1;
}

void PlaySomeMoves()
{
    long Boxes = CountOf(GameTile::Box) + CountOf(GameTile::Goal);
    long Slots = CountOf(GameTile::Target) + CountOf(GameTile::Goal);
    for (int Round = 0; Round < Rounds; ++Round)
        for (const auto& Step : Steps) {
            MovePacing = MovePacingThreshold + 1;
            TryMove(Step[0], Step[1]);
            FUZZ_REQUIRE(IsOnGrid(HeroColumn, HeroRow));
        }
    // A push moves a box, never makes or loses one, nor a target.
    FUZZ_REQUIRE(CountOf(GameTile::Box) + CountOf(GameTile::Goal) == Boxes);
    FUZZ_REQUIRE(CountOf(GameTile::Target) + CountOf(GameTile::Goal) == Slots);
    FUZZ_REQUIRE(std::all_of(Board.begin(), Board.end(), IsGameTile));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    PrivateFolder Folder;
    WriteInput(LevelPath, Data, Size);

    SetEarlierLevel();
    LevelGrid Expected = Board;
    int32_t ExpectedColumn = HeroColumn, ExpectedRow = HeroRow;
    bool PlacesHero = false;
    std::vector<RowBytes> Rows = ExpectedRows(Data, Size);
    for (int Row = 0; Row < static_cast<int>(Rows.size()); ++Row)
        for (int Column = 0; Column < GridColumns; ++Column) {
            Expected[CellIndex(Column, Row)] = TileFor(Rows[Row][Column]);
            if (Rows[Row][Column] == 'h') {
                ExpectedColumn = Column;
                ExpectedRow = Row;
                PlacesHero = true;
            }
        }

    CapturedErrors Errors;
    LoadLevel(LevelPath);
    FUZZ_REQUIRE(Board == Expected);
    FUZZ_REQUIRE(HeroColumn == ExpectedColumn && HeroRow == ExpectedRow);
    FUZZ_REQUIRE(SolvedDelay == 0 && MovePacing == MovePacingThreshold + 1 && LevelPosition == 1);
    FUZZ_REQUIRE(Errors.Text().empty());

    PlaySomeMoves();
    // A restart reads the file again into the same rows, and the same hero if it places one.
    LoadLevel(LevelPath);
    if (PlacesHero)
        FUZZ_REQUIRE(HeroColumn == ExpectedColumn && HeroRow == ExpectedRow);
    for (int Row = 0; Row < static_cast<int>(Rows.size()); ++Row)
        for (int Column = 0; Column < GridColumns; ++Column)
            FUZZ_REQUIRE(Board[CellIndex(Column, Row)] == Expected[CellIndex(Column, Row)]);
    return 0;
}
