#pragma once
#include "Level.h"

#include <cstdint>
#include <string>
#include <vector>

// The common collection format: many levels in one text file, one character a square
// (# wall, @ player, + player on a target, $ box, * box on a target, . target, space, - or _
// floor), rows of any length, text lines between the levels, rows also in run-length form.

// A collection file larger than this is refused rather than read into memory.
constexpr long long MaxCollectionBytes = 64LL * 1024 * 1024;

// One level of a collection file, taken onto the board or skipped.
struct CollectionLevel {
    // Its place among the file's levels from 1, skipped ones counted.
    int Number = 0;
    // The file's line of its first row, from 1.
    int Line = 0;
    // Both in UTF-8, whatever the file's encoding; empty when the file gives none.
    std::string Title;
    std::string Author;
    // Columns and rows as the file draws the level, its walls included.
    long long Width = 0;
    long long Height = 0;
    bool Taken = false;
    // Why it was not taken.
    std::string Skipped;
    // What taking it changed: turned, or the hero moved off a target.
    std::vector<std::string> Changes;
    // The board when taken: GameTile codes, the hero beside them.
    LevelGrid Grid{};
    int32_t HeroColumn = 0;
    int32_t HeroRow = 0;
};

// Reads the levels of a collection file. False, with the reason in Failure, when the file
// cannot be read, is too large, or holds no level at all.
bool ReadCollectionFile(const std::string& Path, std::vector<CollectionLevel>& Levels,
                        std::string& Failure);

// The same on the file's lines (without their line ends); Levels is empty when they hold no
// level.
std::vector<CollectionLevel> ReadCollectionLines(const std::vector<std::string>& Lines);

// One board as a level of a collection file: only the squares the level uses and the walls
// around them, the title line after the rows when Title is not empty.
std::string CollectionLevelText(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                                const std::string& Title);

// A title on one line, with no control character to break the lines of a file.
std::string OneLineTitle(const std::string& Title);

// How messages name a level: its number, its title escaped, and its size.
std::string LevelLabel(const CollectionLevel& Level);
