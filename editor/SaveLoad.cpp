#include "SaveLoad.h"
#include "EditorState.h"
#include "LineReader.h"
#include "SaveFile.h"
#include "SyncedSave.h"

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

// While S is held the file is saved in every frame. When it already holds this very text,
// synced by an earlier save and untouched since, it is left as it is: writing the same bytes
// again would need a sync of its own, since a new file renamed into place unsynced can be
// found empty after a power cut.
void SaveEditorLevel()
{
    std::string Text = EditorLevelText();
    if (HoldsSyncedSave(SaveFilePath, Text))
        return;
    LastSyncedSave = SyncedSaveRecord();
    std::string Failure;
    if (SaveTextWhole(SaveFilePath, Text, Failure))
        RememberSyncedSave(SaveFilePath, Text);
    else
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
