#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One line of the pack's table (docs/pack.txt): a level's figures and a solution.
struct PackRow {
    std::string Path;
    std::string Room;
    int Boxes = 0;
    int Pushes = 0;
    // "solver" (the checker's solver proved the pushes fewest), "pulls" (the generator's
    // exhaustive pull search did), "bound" (they equal the pushes that no solution can do
    // without) or "no" (the pushes of a solution only).
    std::string Fewest;
    int Moves = 0;
    int BoxChanges = 0;
    int64_t States = 0;
    int Score = 0;
    std::string Solution;
};

constexpr const char* PackTablePath = "docs/pack.txt";

// The table's rows in order; lines starting with '#' are comments. False when it cannot be read.
bool ReadPackTable(const std::string& Path, std::vector<PackRow>& Rows);

std::string PackTableLine(const PackRow& Row);
