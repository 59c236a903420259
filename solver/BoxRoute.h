#pragma once
#include "SolverBoard.h"

#include <string>
#include <vector>

// The moves of a hero at Hero that bring the box at From to To in the fewest pushes, the hero
// ending on HeroEnd, the other boxes of Boxes staying; empty when none do. For the searches'
// moves of one box over several pushes.
std::string BoxRoute(const SolverBoard& Board, const std::vector<uint8_t>& Boxes, int Hero,
                     int From, int To, int HeroEnd);
