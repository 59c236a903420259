#pragma once
#include "Level.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A small seeded generator of our own (splitmix64): a seed gives the same numbers on every
// machine and library, which the standard distributions do not promise.
struct Random {
    uint64_t State = 0;
};

uint64_t NextRandom(Random& Rng);
// A number from 0 to Bound - 1; Bound above 0.
int RandomBelow(Random& Rng, int Bound);

// A board of Wall and Floor only: one connected room of at most Width x Height squares in the
// middle of the board, its outline notched and its inside set with pillars and short walls.
LevelGrid CarveRoom(Random& Rng, int Width, int Height);

// A board of Wall, Floor and Target: a goal room on the left or right holding the targets and
// a few squares more, its one door a one-wide entrance from a main room carved as CarveRoom
// does, sometimes with a one-wide corridor along its edge. All within Width x Height. False
// when that is too narrow for the goal room, its entrance and a main room.
bool CarveGoalRoom(Random& Rng, int Width, int Height, int Targets, LevelGrid& Grid);

// A level made by pulling boxes away from their targets, with the pushes that undo the pulls.
struct PulledLevel {
    LevelGrid Grid{};
    int32_t HeroColumn = 0;
    int32_t HeroRow = 0;
    // Steps l r u d and pushes L R U D from the start to the solved board.
    std::string Solution;
    // The pull search went breadth first from every solved position and took a deepest
    // position, so no solution has fewer pushes.
    bool FewestPushes = false;
    int64_t States = 0;
};

// Puts Boxes targets in the room, unless it has its targets already, and searches backwards from the solved board, in at most
// Stages rounds of StateBudget states each. False when the room has too little space or the
// pulls cannot move the boxes away.
bool PullLevel(const LevelGrid& Room, Random& Rng, int Boxes, int64_t StateBudget, int Stages,
               PulledLevel& Level);

// Walls up floor that the solution never uses and that only makes the room ragged: dead ends
// and outer corners. The solution stays valid, and so does its being fewest.
void TrimDeadFloor(PulledLevel& Level);

// The room, boxes and targets in a form that is the same for a level and its mirror images
// and turns, wherever on the board it stands; the hero is left out.
std::string CanonicalForm(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow);

// Width and height of the smallest rectangle holding every square the hero can reach.
void RoomSize(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow, int& Width,
              int& Height);

// The squares behind a goal room's door: the fewest squares that hold every target and that
// walling up one square shuts off from the hero. None when no one square does that.
std::vector<bool> GoalRoomArea(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow);

constexpr int GoalRoomRoundsPerBox = 2;

struct GeneratorOptions {
    uint64_t Seed = 1;
    int Count = 10;
    int MinBoxes = 3;
    int MaxBoxes = 4;
    int Width = 10;
    int Height = 8;
    // States of each round of the pull search, and its rounds: one round gives fewest pushes,
    // more rounds give longer levels whose fewest pushes the solver may still prove.
    int64_t PullStates = 300000;
    int Stages = 1;
    // Targets in a goal room behind one door instead of anywhere in one room; then at least
    // GoalRoomRoundsPerBox rounds a box.
    bool GoalRoom = false;
    // The solver's budget for proving the fewest pushes of a candidate.
    int64_t SolveStates = 500000;
    // Candidates with fewer pushes, or fewer pushes that no solution can do without, are dropped.
    int MinPushes = 0;
    int MinBound = 0;
    // A run gives up after this many candidates.
    int64_t MaxCandidates = 100000;
    // Told the count of candidates as each one starts, when set.
    std::function<void(int64_t Candidates)> Progress;
};

// A proven level: the pull search's solution, or the solver's fewest pushes.
using GeneratedLevel = PulledLevel;

// Makes candidates until one passes: solvable (its solution played by the game's move rule),
// long enough, and not a mirror image or turn of a level in Made. Candidates counts every try;
// false once it reaches the options' limit.
bool GenerateLevel(const GeneratorOptions& Options, Random& Rng, std::vector<std::string>& Made,
                   int64_t& Candidates, GeneratedLevel& Level);
