#pragma once
#include <string>

constexpr const char* LevelIndexPath = "lvl/levelindex.txt";
// The game reads no more lines of the index than this, and warns when there are more.
constexpr int MaxIndexLines = 10000;

// The level path that one index line names, from the line reader's buffer. Only its first
// PATH_MAX characters are kept: a longer path can name no file either way.
std::string IndexLinePath(const char* Buffer);

void LoadLevelIndex();
void LoadLevel(const std::string& Path);
void NextLevel();
