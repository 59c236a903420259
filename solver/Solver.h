#pragma once
#include "HeroArea.h"
#include "Level.h"
#include "SolveOptions.h"

#include <cstdint>
#include <string>
#include <vector>

enum class SolveOutcome { Solved, Unsolvable, Undecided };

struct SolveResult {
    SolveOutcome Outcome = SolveOutcome::Undecided;
    // Solved: no solution has fewer pushes. False when the budget ran out before that was shown.
    bool Proven = false;
    int Pushes = 0;
    int Moves = 0;
    // Steps l r u d and pushes L R U D, in the order the hero makes them.
    std::string Solution;
    // Unsolvable before any search: which target or box makes it so. Empty when the search
    // itself ran out of positions.
    std::string Reason;
    // States the search stored: its measure of work and of memory. The exact search's alone
    // when it finished, else both searches'.
    int64_t States = 0;
    // Undecided, or not proven: the time limit ended the search rather than the state limit.
    bool OutOfTime = false;
};

// Solves the level for the fewest pushes, among them few moves (not proven fewest). Quick
// proofs first show many unsolvable levels without a search; then two searches run at once,
// each with half the states: an exact one for the fewest pushes and a guided one for any
// solution. The exact one's answer is taken when it finishes; else the guided one's solution,
// not Proven unless the exact search got as far as its pushes. Solved means that no Target is
// left, as in the game.
SolveResult SolveLevel(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       const SolveOptions& Options);

// The same with a state limit alone and no time limit, so that the answer does not depend on
// the machine.
SolveResult SolveLevel(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                       int64_t StateLimit = DefaultStateLimit);

// Plays Moves by the game's own move rule and tells whether each letter walked or pushed as
// it says and the board ends with no Target left.
bool SolutionSolves(const LevelGrid& Grid, int32_t HeroColumn, int32_t HeroRow,
                    const std::string& Moves);
