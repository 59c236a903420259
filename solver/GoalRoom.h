#pragma once
// A room of targets behind a door of one cell, and an order in which boxes can fill it, worked
// out once by pulling the boxes out of the filled room.
#include "SolverBoard.h"

#include <vector>

struct GoalRoom {
    // The cell outside the room that every box must cross to enter it.
    int Door = NoCell;
    // The room's cells: open cells cut off from the hero's start by the door.
    std::vector<uint8_t> Inside;
    // The targets in the order they are filled. Filling Order[I] with Order[0..I-1] full: a box
    // pushed from the door onto Entrance[I] goes on to Order[I] in Pushes[I] more pushes, the
    // hero ending on HeroAfter[I] with a way back out through the door.
    std::vector<int> Order;
    std::vector<int> Entrance;
    std::vector<int> Pushes;
    std::vector<int> HeroAfter;
};

// Finds the room holding the most targets behind one door, with no box in it at the start,
// and an order to fill it. False when there is none.
bool FindGoalRoom(const SolverBoard& Board, GoalRoom& Room);
