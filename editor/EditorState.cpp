/*
 * Defines the editor's shared globals with their starting values; ResetEditorState sets each back,
 * including both test hooks, so every test can start from the same program-start state.
 */
#include "EditorState.h"

#include <cstdio>
#include <unistd.h>

LevelGrid EditorGrid{};
int32_t Brush = EditorTile::Wall;
InputState EditorInput;
bool SaveFailureReported = false;
bool LoadFailureReported = false;
int (*ReplaceSaveFile)(const char* From, const char* To) = std::rename;
int (*SyncToDisk)(int Descriptor) = fsync;
SyncedSaveRecord LastSyncedSave;

void ResetEditorState()
{
    EditorGrid.fill(0);
    Brush = EditorTile::Wall;
    EditorInput = InputState();
    SaveFailureReported = false;
    LoadFailureReported = false;
    ReplaceSaveFile = std::rename;
    SyncToDisk = fsync;
    LastSyncedSave = SyncedSaveRecord();
}
