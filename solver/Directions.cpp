#include "Directions.h"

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
