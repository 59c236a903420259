#pragma once
#include "Level.h"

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

// The level file's character for a tile of the game's board: the reader's inverse.
char LevelFileCharacter(int32_t Code);
// The level as a level file's 13 lines, the hero at (HeroColumn, HeroRow).
std::string LevelFileText(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow);
