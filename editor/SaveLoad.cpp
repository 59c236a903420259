#include "SaveLoad.h"
#include "EditorState.h"
#include "LineReader.h"
#include "SaveFile.h"

#include <iostream>

char EditorTileCharacter(int32_t Code)
{
    switch (Code) {
    case EditorTile::Wall: return 'w';
    case EditorTile::Box: return 'b';
    case EditorTile::Target: return 't';
    case EditorTile::Hero: return 'h';
    case EditorTile::Goal: return 'g';
    default: return ' ';
    }
}

int32_t EditorTileFor(char Character)
{
    switch (Character) {
    case 'w': return EditorTile::Wall;
    case 'b': return EditorTile::Box;
    case 't': return EditorTile::Target;
    case 'h': return EditorTile::Hero;
    case 'g': return EditorTile::Goal;
    default: return EditorTile::Floor;
    }
}

std::string EditorLevelText()
{
    std::string Text;
    for (int Row = 0; Row < GridRows; ++Row) {
        for (int Column = 0; Column < GridColumns; ++Column)
            Text += EditorTileCharacter(EditorGrid[CellIndex(Column, Row)]);
        Text += '\n';
    }
    return Text;
}

static void ReportOnce(bool& Reported, const char* What, const std::string& Reason)
{
    if (Reported)
        return;
    std::cerr << "kartonik-edytor: cannot " << What << " \"" << SaveFilePath << "\": " << Reason
              << '\n';
    Reported = true;
}

void SaveEditorLevel()
{
    std::string Failure;
    if (!SaveTextWhole(SaveFilePath, EditorLevelText(), Failure))
        ReportOnce(SaveFailureReported, "save", Failure);
}

void LoadEditorLevel()
{
    std::string Failure;
    bool Opened = ReadLines(SaveFilePath, GridRows, [](const char* Buffer, int Row) {
        for (int Column = 0; Column < GridColumns; ++Column)
            EditorGrid[CellIndex(Column, Row)] = EditorTileFor(Buffer[Column]);
    }, Failure);
    if (!Opened)
        ReportOnce(LoadFailureReported, "load", Failure);
}
