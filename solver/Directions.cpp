/*
 * Defines the four directions, finds a letter's direction, and counts pushes.
 */
#include "Directions.h"

#include <algorithm>

// Step matches PaddedCell: a column is PaddedRows cells apart, a row one.
const Direction Directions[4] = {
    {-PaddedRows, -1, 0, 'l', 'L'},
    {PaddedRows, 1, 0, 'r', 'R'},
    {-1, 0, -1, 'u', 'U'},
    {1, 0, 1, 'd', 'D'},
};

const Direction* DirectionOfLetter(char Letter)
{
    for (const Direction& Way : Directions)
        if (Letter == Way.Walk || Letter == Way.Push)
            return &Way;
    return nullptr;
}

int CountPushes(const std::string& Solution)
{
    return static_cast<int>(std::count_if(Solution.begin(), Solution.end(), [](char Letter) {
        // Letters of no direction count as no push.
        const Direction* Way = DirectionOfLetter(Letter);
        return Way && Letter == Way->Push;
    }));
}
