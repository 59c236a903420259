#pragma once
#include "Solver.h"

#include <cstdint>
#include <string>

// What a level asks of a player, from a solution and the search that found it.
struct LevelFigures {
    int Boxes = 0;
    int Pushes = 0;
    int Moves = 0;
    // How often the pushed box differs from the one pushed before, the first push counted.
    int BoxChanges = 0;
    int64_t States = 0;
    // No solution has fewer pushes than Pushes; otherwise Pushes is only an upper bound.
    bool FewestProven = false;
    // Pushes no solution can do without (see PushLowerBound).
    int PushLowerBound = 0;
    int Score = 0;
};

int CountBoxChanges(const std::string& Solution);

// 5 log10(states + 1) + box changes + pushes / 2, rounded.
int DifficultyScore(int Pushes, int BoxChanges, int64_t States);

// The pushes that no solution can do without: the solver's own bound at the start, each target
// given a box of its own at its fewest pushes from the side the hero can reach, other boxes
// aside. Zero when the level is unsolvable before any search.
int PushLowerBound(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow);

LevelFigures FiguresOf(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       const std::string& Solution, int64_t States, bool FewestProven);

// "pushes 12, moves 40, box changes 5, states 1234, score 37", with "(fewest not proven)"
// after the pushes when they are only an upper bound.
std::string FiguresText(const LevelFigures& Figures);
