#pragma once
#include <string>

// Holding S saves in every frame, and a sync to the disk can take longer than a frame. A save
// whose bytes the last synced save already put on disk, in the file that is still there
// untouched, has nothing left to do: these tell that case apart.

// True when Path leads to the very file that the last synced save left, unchanged since, and
// that file holds exactly Text.
bool HoldsSyncedSave(const std::string& Path, const std::string& Text);

// Notes that Path, or the file its links lead to, holds Text synced to the disk.
void RememberSyncedSave(const std::string& Path, const std::string& Text);
