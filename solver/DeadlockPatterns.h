#pragma once
// Small groups of boxes found stuck by a bounded search of their own, remembered so that every
// later position holding the same group, the hero on the same side of it, is dropped at once.
#include "SolverBoard.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Boxes of a group: the pushed box and those touching it, side or corner, up to this many.
constexpr int MostGroupBoxes = 4;

struct DeadlockMemory {
    // By the group's cells and the hero's smallest reachable cell: whether it was stuck.
    std::unordered_map<uint64_t, bool> Known;
    int64_t Searches = 0;
    int64_t Learned = 0;
    // Scratch of the searches.
    std::vector<uint8_t> Boxes, Marks;
    std::vector<int> Frozen;
};

// Whether the group of boxes round Cell, with the other boxes of Boxes taken off the board,
// can never all reach targets from the hero at Hero: then neither can the whole position.
// Only for levels with no spare box, where every box must end on a target.
bool IsDeadGroup(const SolverBoard& Board, const std::vector<uint8_t>& Boxes, int Cell, int Hero,
                 DeadlockMemory& Memory);

// Whether the boxes of Group, alone on the board with the hero at Hero, can never all reach
// targets, by a bounded search remembered in Memory. At most MostCorralBoxes boxes.
constexpr int MostCorralBoxes = 5;
bool IsDeadBoxes(const SolverBoard& Board, const std::vector<int>& Group, int Hero,
                 DeadlockMemory& Memory);
