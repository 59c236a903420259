// The editor's LoadEditorLevel on any save.txt, then a save and a load again: the grid exactly
// as the reading rules give it, the saved file always 13 lines of 20 tile characters (273
// bytes), no stray file beside it, and the grid read back unchanged.
#include "EditorState.h"
#include "FuzzSupport.h"
#include "SaveLoad.h"

#include <algorithm>
#include <cstring>

namespace {

// What the grid held before: a mix of codes, so that a row written or skipped wrongly shows.
const int32_t EarlierCodes[] = {EditorTile::Wall, EditorTile::Hero, EditorTile::Floor,
                                EditorTile::Goal, EditorTile::Box, EditorTile::Target,
                                EditorTile::Floor};
constexpr size_t SavedSize = GridRows * (GridColumns + 1);

// The tile letters in the order of their codes; every other byte reads as Floor.
constexpr const char* CodeLetters = "wbthg";
static_assert(EditorTile::Floor == NotALetter);

int32_t TileFor(char Byte)
{
    return LetterCode(Byte, CodeLetters);
}

bool IsEditorTile(int32_t Code)
{
    return Code >= EditorTile::Floor && Code <= EditorTile::Goal;
}

void CheckSavedFile(const LevelGrid& Grid)
{
    std::string Saved = ReadWholeFile(SaveFilePath);
    FUZZ_REQUIRE(Saved.size() == SavedSize);
    for (int Row = 0; Row < GridRows; ++Row) {
        const char* Line = Saved.data() + Row * (GridColumns + 1);
        FUZZ_REQUIRE(Line[GridColumns] == '\n');
        for (int Column = 0; Column < GridColumns; ++Column) {
            FUZZ_REQUIRE(Line[Column] == ' ' || TileFor(Line[Column]) != NotALetter);
            FUZZ_REQUIRE(TileFor(Line[Column]) == Grid[CellIndex(Column, Row)]);
        }
    }
    FUZZ_REQUIRE(FolderNames() == std::vector<std::string>{SaveFilePath});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    PrivateFolder Folder;
    WriteInput(SaveFilePath, Data, Size);

    ResetEditorState();
    for (int Cell = 0; Cell < GridCells; ++Cell)
        EditorGrid[Cell] = EarlierCodes[Cell % std::size(EarlierCodes)];
    LevelGrid Expected = EditorGrid;
    std::vector<RowBytes> Rows = ExpectedRows(Data, Size);
    for (int Row = 0; Row < static_cast<int>(Rows.size()); ++Row)
        for (int Column = 0; Column < GridColumns; ++Column)
            Expected[CellIndex(Column, Row)] = TileFor(Rows[Row][Column]);

    CapturedErrors Errors;
    LoadEditorLevel();
    FUZZ_REQUIRE(EditorGrid == Expected);
    FUZZ_REQUIRE(std::all_of(EditorGrid.begin(), EditorGrid.end(), IsEditorTile));

    SaveEditorLevel();
    CheckSavedFile(Expected);

    EditorGrid.fill(EditorTile::Box);
    LoadEditorLevel();
    FUZZ_REQUIRE(EditorGrid == Expected);
    FUZZ_REQUIRE(Errors.Text().empty());
    return 0;
}
